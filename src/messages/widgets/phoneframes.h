#pragma once

#include <QtGlobal>
#include <array>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

// The three frames that the phone message composer and the received phone message window share: who called
// and when, where the caller can be reached, and the request boxes (chkReq1 to chkReq8, the last two never
// shown). The frames' own names differ between the two windows.
struct PhoneFrameNames {
    const char* from;
    const char* contact;
    const char* request;
};

struct PhoneFrames {
    QGroupBox* from = nullptr;
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtFrom2 = nullptr;
    QLineEdit* txtHour = nullptr;
    QGroupBox* contact = nullptr;
    QGridLayout* contactLayout = nullptr; // its row 4 is free
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtExtension = nullptr;
    QLineEdit* txtMobile = nullptr;
    QLineEdit* txtFax = nullptr;
    QGroupBox* request = nullptr;
    std::array<QCheckBox*, 8> chkReq{}; // by number: chkReq[0] is chkReq1
};

// The frames on the parent; calledOn (a date picker or a box) takes the "Called on:" row. Locked boxes are
// read-only.
PhoneFrames makePhoneFrames(QWidget* parent, const PhoneFrameNames& names, QWidget* calledOn, bool locked);
