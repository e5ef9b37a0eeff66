/*
 * Builds the three frames of a phone message on the given parent and hands back every widget in a
 * PhoneFrames, so that each window fills and reads them directly. The "from" and "contact" frames
 * are grids with a right-aligned caption in column 0 and a box in column 1. The request frame is a
 * titleless column of check boxes. Each text box's length limit comes from its field's
 * lngMaxLengthField. The object names of the frames come from PhoneFrameNames.
 */
#include "messages/widgets/phoneframes.h"

#include "dictionary/fields.h"
#include "messages/widgets/messagewindowlook.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

namespace {

// Puts the caption right-aligned in column 0 and the box in column 1 of the given row.
void addRow(QGridLayout* grid, int row, QLabel* caption, QWidget* box) {
    grid->addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(box, row, 1);
}

} // namespace

PhoneFrames makePhoneFrames(QWidget* parent, const PhoneFrameNames& names, QWidget* calledOn, bool locked) {
    PhoneFrames f;
    f.from = new QGroupBox(QStringLiteral("Message from..."), parent);
    f.from->setObjectName(QString::fromLatin1(names.from));
    f.txtFrom = makeTextBox(f.from, "txtFrom", fieldP14.lngMaxLengthField, locked);
    f.txtFrom2 = makeTextBox(f.from, "txtFrom2", fieldP15.lngMaxLengthField, locked);
    f.txtHour = makeTextBox(f.from, "txtHour", fieldP1.lngMaxLengthField, locked);
    // calledOn gets the same minimum width as the three text boxes so that column 1 lines up. It
    // is dereferenced here, so it must not be null.
    for (QWidget* box : {static_cast<QWidget*>(f.txtFrom), static_cast<QWidget*>(f.txtFrom2),
                         static_cast<QWidget*>(f.txtHour), calledOn})
        box->setMinimumWidth(twips(2895));
    auto* from = new QGridLayout(f.from);
    addRow(from, 0, makeLabel(f.from, "lblFrom1", QStringLiteral("From:")), f.txtFrom);
    addRow(from, 1, makeLabel(f.from, "lblFrom2", QStringLiteral("From:")), f.txtFrom2);
    addRow(from, 2, makeLabel(f.from, "lblCalledAt", QStringLiteral("Called at:")), f.txtHour);
    addRow(from, 3, makeLabel(f.from, "lblOn", QStringLiteral("Called on:")), calledOn);

    f.contact = new QGroupBox(QStringLiteral("Can be contacted at..."), parent);
    f.contact->setObjectName(QString::fromLatin1(names.contact));
    f.txtPhone = makeTextBox(f.contact, "txtPhone", fieldP19.lngMaxLengthField, locked);
    f.txtExtension = makeTextBox(f.contact, "txtExtension", fieldP11.lngMaxLengthField, locked);
    // The extension box is capped narrow so that it fits beside the "ext." label in row 1.
    f.txtExtension->setMaximumWidth(twips(900));
    f.txtMobile = makeTextBox(f.contact, "txtMobile", fieldP18.lngMaxLengthField, locked);
    f.txtFax = makeTextBox(f.contact, "txtFax", fieldP12.lngMaxLengthField, locked);
    for (QLineEdit* box : {f.txtPhone, f.txtMobile, f.txtFax})
        box->setMinimumWidth(twips(1575));
    // Kept in the struct because rows 0 to 3 are used here and row 4 is left to the caller.
    f.contactLayout = new QGridLayout(f.contact);
    addRow(f.contactLayout, 0, makeLabel(f.contact, "lblPhone", QStringLiteral("Phone:")), f.txtPhone);
    // Row 1 has no caption. The stretch pushes the "ext." label and its box to the right of column
    // 1, under the phone box.
    auto* extension = new QHBoxLayout;
    extension->addStretch(1);
    extension->addWidget(makeLabel(f.contact, "lblExt", QStringLiteral("ext.")));
    extension->addWidget(f.txtExtension);
    f.contactLayout->addLayout(extension, 1, 1);
    addRow(f.contactLayout, 2, makeLabel(f.contact, "lblMobile", QStringLiteral("Mobile:")), f.txtMobile);
    addRow(f.contactLayout, 3, makeLabel(f.contact, "lblFax", QStringLiteral("Fax:")), f.txtFax);

    f.request = new QGroupBox(parent);
    f.request->setObjectName(QString::fromLatin1(names.request));
    auto* request = new QVBoxLayout(f.request);
    // In screen order, each with its number.
    const std::pair<int, const char*> boxes[] = {
        {1, "Please call"},    {5, "Urgent"},     {3, "Will call back"}, {2, "Returned your call"},
        {4, "Left a message"}, {6, "Stopped by"}, {7, "Check7"},         {8, "Check8"}};
    // Each box goes into chkReq by its number, not by its place on screen. For example, "Urgent"
    // is second on screen but n is 5, so it lands in chkReq[4]. Numbers 1 to 8 each appear once,
    // so every slot is filled.
    for (const auto& [n, caption] : boxes) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), f.request);
        box->setObjectName(QStringLiteral("chkReq%1").arg(n));
        f.chkReq[size_t(n - 1)] = box;
        request->addWidget(box);
        // Numbers 7 and 8 are created and named but hidden, so code that reaches them by number
        // still finds a box.
        if (n > 6)
            box->hide();
    }
    // The trailing stretch keeps the boxes at the top when the frame is taller than they need.
    request->addStretch(1);
    return f;
}
