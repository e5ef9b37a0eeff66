/*
 * Builds one editor pane of labelled post fields in a two-column grid layout, then reads and
 * checks its input. Each object name is the field name plus the pane's suffix, so two panes with
 * different suffixes can live under one parent with distinct names. The group combo keeps each
 * group's id as item data and -1 for the placeholder. fillGroups, chooseGroup and groupID all
 * follow that rule, and checkInput relies on it to refuse the placeholder.
 */
#include "bulletin/widgets/postpane.h"

#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/datebox.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Example: named("txtFrom", "Add") gives "txtFromAdd".
QByteArray named(const char* name, const char* suffix) {
    return QByteArray(name) + suffix;
}

QLabel* caption(QWidget* pane, const char* name, const char* suffix, const QString& text) {
    QLabel* label = makeLabel(pane, named(name, suffix).constData(), text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Every control gets a minimum size from twipsSize, with the given width and a height of 315, so
// its grid column cannot shrink below it.
template <class Control> Control* control(QWidget* pane, const char* name, const char* suffix, int width) {
    auto* widget = new Control(pane);
    widget->setObjectName(QString::fromLatin1(named(name, suffix)));
    widget->setMinimumSize(twipsSize(width, 315));
    return widget;
}

} // namespace

PostPane makePostPane(QWidget* parent, const char* suffix) {
    PostPane p;
    p.pane = new QWidget(parent);
    p.pane->setObjectName(QString::fromLatin1(named("pct", suffix)));
    p.lblFrom = caption(p.pane, "lblFrom", suffix, QStringLiteral("From:"));
    p.txtFrom = control<QLineEdit>(p.pane, "txtFrom", suffix, 2895);
    // Each line's maximum length is taken from the lngMaxLengthField of its dictionary field, so
    // typing stops at that length.
    p.txtFrom->setMaxLength(fieldE9.lngMaxLengthField);
    p.lblOn = caption(p.pane, "lblOn", suffix, QStringLiteral("On:"));
    p.txtOn = control<QLineEdit>(p.pane, "txtOn", suffix, 2895);
    p.txtOn->setMaxLength(fieldB4.lngMaxLengthField);
    p.lblDisplayFrom = caption(p.pane, "lblDisplayFrom", suffix, QStringLiteral("Display From:"));
    p.dtpDisplayFrom = control<DateBox>(p.pane, "dtpDisplayFrom", suffix, 2895);
    p.lblDisplayUntil = caption(p.pane, "lblDisplayUntil", suffix, QStringLiteral("Display Until:"));
    p.dtpDisplayUntil = control<DateBox>(p.pane, "dtpDisplayUntil", suffix, 2895);
    p.lblDisplayFor = caption(p.pane, "lblDisplayFor", suffix, QStringLiteral("Display For:"));
    p.cboDisplayFor = control<QComboBox>(p.pane, "cboDisplayFor", suffix, 3135);
    p.lblSubject = caption(p.pane, "lblSubject", suffix, QStringLiteral("Subject:"));
    p.txtSubject = control<QLineEdit>(p.pane, "txtSubject", suffix, 3135);
    p.txtSubject->setMaxLength(fieldB8.lngMaxLengthField);
    // The message caption is made with makeLabel directly rather than caption, so it keeps the
    // default alignment instead of the right alignment used beside the fields.
    p.lblMessage = makeLabel(p.pane, named("lblMessage", suffix).constData(), QStringLiteral("Message:"));
    p.txtMessage = control<MultiLineTextBox>(p.pane, "txtMessage", suffix, 4035);
    p.txtMessage->setMinimumHeight(twips(1275));
    p.txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    p.txtMessage->setMaxLength(fieldB7.lngMaxLengthField);

    p.layout = new QGridLayout(p.pane);
    p.layout->setContentsMargins(twips(300), twips(180), twips(240), twips(180));
    p.layout->setHorizontalSpacing(twips(105));
    p.layout->setVerticalSpacing(twips(45));
    // Label and field pairs in the order they go down the layout, from row 0 to row 5.
    const QList<std::pair<QLabel*, QWidget*>> rows = {
        {p.lblFrom, p.txtFrom},
        {p.lblOn, p.txtOn},
        {p.lblDisplayFrom, p.dtpDisplayFrom},
        {p.lblDisplayUntil, p.dtpDisplayUntil},
        {p.lblDisplayFor, p.cboDisplayFor},
        {p.lblSubject, p.txtSubject},
    };
    int row = 0;
    for (const auto& [label, field] : rows) {
        p.layout->addWidget(label, row, 0);
        p.layout->addWidget(field, row, 1, Qt::AlignLeft);
        ++row;
    }
    // The period and the subject stand a little apart from the lines above them.
    for (int spaced : {2, 4, 5})
        p.layout->setRowMinimumHeight(spaced, twips(315));
    // The message caption and its box each span both columns, in rows 6 and 7, which leaves the
    // rows below free for the pane's buttons.
    p.layout->addWidget(p.lblMessage, row++, 0, 1, 2);
    p.layout->addWidget(p.txtMessage, row, 0, 1, 2);
    return p;
}

void PostPane::fillGroups(const QList<PostGroup>& groups) const {
    // QSignalBlocker lifts the block when it leaves scope, so handlers connected to the combo see
    // none of the in-between changes from clear and addItem.
    const QSignalBlocker quiet(cboDisplayFor);
    cboDisplayFor->clear();
    cboDisplayFor->addItem(QStringLiteral("<select group>"), -1);
    for (const PostGroup& group : groups)
        cboDisplayFor->addItem(group.strName, group.lngID);
    cboDisplayFor->setCurrentIndex(0);
}

void PostPane::chooseGroup(qint32 lngGroupID) const {
    const QSignalBlocker quiet(cboDisplayFor);
    // A negative id goes straight to the placeholder. Otherwise an unlisted id, for which findData
    // gives -1, becomes index 0 through qMax; for example, chooseGroup(7) with no group 7 listed
    // selects "<select group>".
    const int index = lngGroupID < 0 ? -1 : cboDisplayFor->findData(lngGroupID);
    cboDisplayFor->setCurrentIndex(qMax(0, index));
}

qint32 PostPane::groupID() const {
    // An invalid currentData, as on an empty combo whose index is -1, also gives -1, the same as
    // the placeholder.
    return cboDisplayFor->currentData().isValid() ? cboDisplayFor->currentData().toInt() : -1;
}

bool PostPane::checkInput() const {
    // The dates are checked first; if a date box has not been read, the check stops here before
    // the dates are compared.
    if (!areDateBoxesRead({dtpDisplayFrom, dtpDisplayUntil}))
        return false;
    // Equal dates pass, so a period of a single day is allowed.
    if (dtpDisplayUntil->date() < dtpDisplayFrom->date()) {
        msgBox(QStringLiteral("The post 'From' date must be the same, or earlier, than the post 'Until' date."),
               BoxButtons::OK, BoxIcon::Exclamation);
        dtpDisplayUntil->setFocus();
        return false;
    }
    const qint32 group = groupID();
    // The placeholder's -1 is refused here before isGlobalGroup is called.
    if (group < 0 || !isGlobalGroup(group)) {
        msgBox(QStringLiteral("Please select a valid group"), BoxButtons::OK, BoxIcon::Exclamation);
        cboDisplayFor->setFocus();
        return false;
    }
    // The check fails only when both fields are empty; the texts are not trimmed, so a subject of
    // spaces counts as content.
    if (txtSubject->text().isEmpty() && txtMessage->text().isEmpty()) {
        msgBox(QStringLiteral("You must enter a subject or a message"), BoxButtons::OK, BoxIcon::Exclamation);
        txtSubject->setFocus();
        return false;
    }
    return true;
}
