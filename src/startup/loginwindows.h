#pragma once

// Whether a window that settles who this workstation runs as is open: the default-user picker, the add-user wizard
// or the database setup wizard. While one is, the login is that window's business.
bool isLoginWindowOpen();
