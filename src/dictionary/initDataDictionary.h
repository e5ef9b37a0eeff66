#pragma once

// Builds the data dictionary once at start: seeds the random generator, sets the text constants, fills the
// table descriptors, builds and registers every field descriptor and last the default user profile A1.
// True when every step ran; a builder that fails does not stop the ones after it.
bool initDataDictionary();
