#pragma once

// Makes the main window's feature menu items follow gobjDBAdmin: notes, phone messages, chat, the default-user
// change, the vacation system (with the wording of the vacation-request items) and notifications; forces the
// activity log on when the database demands it. Shows and hides nothing. False when an item could not be
// switched; the later switches are then not applied.
bool applyFeatureSwitches();
