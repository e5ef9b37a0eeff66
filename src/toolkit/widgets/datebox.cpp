#include "toolkit/widgets/datebox.h"

#include "platform/boxes.h"
#include "platform/datetext.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

namespace {

bool isDateCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'/' || c == u'-' || c == u' ';
}

bool holdsOnlyDateCharacters(const QString& text) {
    return std::all_of(text.begin(), text.end(), isDateCharacter);
}

// Keys that edit or move in the text as in a line edit; the base would take them for moves between sections.
bool isTextKey(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        return !event->text().isEmpty() && event->text().at(0).isPrint() &&
               !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    }
}

// The part of "mm/dd/yyyy" at a position: 0 month, 1 day, 2 year.
int partAt(const QString& text, int position) {
    int part = 0;
    for (int i = 0; i < position && i < text.size() && part < 2; ++i)
        if (text[i] == u'/' || text[i] == u'-')
            ++part;
    return part;
}

} // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setLocale(QLocale::c());
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
    setKeyboardTracking(true);
    // The base follows the cursor from part to part and puts the last date back whenever the cursor moves while
    // the text is incomplete, which undoes typing; this box reads its whole text itself.
    disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, nullptr);
}

std::optional<QDate> DateBox::typedDate() const {
    return readText(text());
}

std::optional<QDate> DateBox::readText(const QString& text) const {
    if (!holdsOnlyDateCharacters(text))
        return std::nullopt;
    const auto read = datetext::parse(text);
    if (!read || read->date() < minimumDate() || read->date() > maximumDate())
        return std::nullopt;
    return read->date();
}

QValidator::State DateBox::validate(QString& input, int&) const {
    if (!holdsOnlyDateCharacters(input))
        return QValidator::Invalid;
    return readText(input) ? QValidator::Acceptable : QValidator::Intermediate;
}

void DateBox::fixup(QString&) const {}

QDateTime DateBox::dateTimeFromText(const QString& text) const {
    QDateTime result = dateTime();
    if (const auto day = readText(text))
        result.setDate(*day);
    return result;
}

void DateBox::stepBy(int steps) {
    const int part =
        partAt(text(), lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition());
    const QDate from = date();
    setDate(part == 0 ? from.addMonths(steps) : part == 1 ? from.addDays(steps) : from.addYears(steps));
    static constexpr int kStarts[] = {0, 3, 6};
    static constexpr int kLengths[] = {2, 2, 4};
    lineEdit()->setSelection(kStarts[part], kLengths[part]);
}

QAbstractSpinBox::StepEnabled DateBox::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    if (date() < maximumDate())
        enabled |= StepUpEnabled;
    if (date() > minimumDate())
        enabled |= StepDownEnabled;
    return enabled;
}

// Runs a step of the base that would put the last date back over text the box cannot read, and keeps that text
// shown, so that it is never silently replaced.
template <class Step> void DateBox::keepingUnreadText(Step step) {
    const QString shown = lineEdit()->text();
    const bool unread = !readText(shown);
    step();
    if (unread && lineEdit()->text() != shown)
        lineEdit()->setText(shown);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    if (isTextKey(event))
        QAbstractSpinBox::keyPressEvent(event);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        keepingUnreadText([&] { QDateEdit::keyPressEvent(event); });
    else
        QDateEdit::keyPressEvent(event);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    keepingUnreadText([&] { QDateEdit::focusInEvent(event); });
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        lineEdit()->selectAll();
        break;
    default:
        break;
    }
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    keepingUnreadText([&] { QDateEdit::focusOutEvent(event); });
}

bool DateBox::focusNextPrevChild(bool next) {
    return QAbstractSpinBox::focusNextPrevChild(next);
}

DateBox* makeDateBox(QWidget* parent, const char* name) {
    auto* box = new DateBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

bool areDateBoxesRead(std::initializer_list<DateBox*> boxes) {
    for (DateBox* box : boxes) {
        if (box->typedDate())
            continue;
        msgBox(QStringLiteral("The date '") + box->text() +
                   QStringLiteral("' could not be read.  Please enter the date as mm/dd/yyyy."),
               BoxButtons::OK, BoxIcon::Exclamation);
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
}
