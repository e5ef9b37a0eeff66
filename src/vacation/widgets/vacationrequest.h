#pragma once

class QWidget;

// A vacation of the current user: the request window when requests need approval, else the entry editor of a new
// entry of the user's own schedule, modal to the parent.
void openVacationRequest(QWidget* parent);
