#pragma once

// Brings every bounded setting of gobjDBAdmin into the bounds of its field descriptor: the single settings,
// then the number-and-unit pairs. The corrected values are not written back to the database. False when a
// bound could not be applied (a default that is no whole number); the later ones are then left as they are.
bool boundAdminSettings();
