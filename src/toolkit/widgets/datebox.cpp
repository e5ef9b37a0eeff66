#include "toolkit/widgets/datebox.h"

#include "platform/boxes.h"
#include "platform/datetext.h"

#include <QFontMetrics>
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

// The part of a typed "mm/dd/yyyy" at a position.
QDateTimeEdit::Section typedPartAt(const QString& text, int position) {
    int part = 0;
    for (int i = 0; i < position && i < text.size() && part < 2; ++i)
        if (text[i] == u'/' || text[i] == u'-')
            ++part;
    static constexpr QDateTimeEdit::Section kParts[] = {QDateTimeEdit::MonthSection, QDateTimeEdit::DaySection,
                                                        QDateTimeEdit::YearSection};
    return kParts[part];
}

// The widest text of a date in a format: each month with each day of the week, on two-digit days.
int widestDateText(const QFontMetrics& metrics, const QLocale& locale, const QString& format) {
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day)
            widest = qMax(widest, metrics.horizontalAdvance(locale.toString(QDate(2000, month, day), format)));
    return widest;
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

void DateBox::showLongDates() {
    const QLocale workstation = QLocale::system();
    setLocale(workstation);
    setDisplayFormat(workstation.dateFormat(QLocale::LongFormat));
    updateGeometry();
}

std::optional<QDate> DateBox::typedDate() const {
    return readText(text());
}

std::optional<QDate> DateBox::readText(const QString& text) const {
    if (!holdsOnlyDateCharacters(text))
        return readShownForm(text);
    const auto read = datetext::parse(text);
    if (!read || read->date() < minimumDate() || read->date() > maximumDate())
        return std::nullopt;
    return read->date();
}

// The long form the box shows, as it shows it or edited in place.
std::optional<QDate> DateBox::readShownForm(const QString& text) const {
    if (text == textFromDateTime(dateTime()))
        return date();
    const QDate read = locale().toDate(text, displayFormat());
    if (!read.isValid() || read < minimumDate() || read > maximumDate())
        return std::nullopt;
    return read;
}

// Every character stays as typed, so that text the box cannot read is reported as the user typed it.
QValidator::State DateBox::validate(QString& input, int&) const {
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
    const Section part =
        partAt(lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition());
    const QDate from = date();
    setDate(part == MonthSection  ? from.addMonths(steps)
            : part == YearSection ? from.addYears(steps)
                                  : from.addDays(steps));
    selectPart(part);
}

QDateTimeEdit::Section DateBox::partAt(int position) {
    const QString shown = text();
    if (holdsOnlyDateCharacters(shown) || shown != textFromDateTime(dateTime()))
        return typedPartAt(shown, position);
    // The long form: the last of its sections that starts at or before the position. A section's start is where
    // the base puts the cursor for it.
    Section part = sectionAt(0);
    for (int i = 1; i < sectionCount(); ++i) {
        setCurrentSectionIndex(i);
        if (lineEdit()->cursorPosition() <= position)
            part = sectionAt(i);
    }
    return part;
}

void DateBox::selectPart(Section part) {
    const QString shown = text();
    if (holdsOnlyDateCharacters(shown)) {
        const int index = part == MonthSection ? 0 : part == DaySection ? 1 : 2;
        static constexpr int kStarts[] = {0, 3, 6};
        static constexpr int kLengths[] = {2, 2, 4};
        lineEdit()->setSelection(kStarts[index], kLengths[index]);
        return;
    }
    // The last section of that part: the day's number rather than the day of the week.
    int start = -1;
    for (int i = 0; i < sectionCount(); ++i)
        if (sectionAt(i) == part) {
            setCurrentSectionIndex(i);
            start = lineEdit()->cursorPosition();
        }
    if (start < 0)
        return;
    int end = start;
    while (end < shown.size() && shown[end].isLetterOrNumber())
        ++end;
    lineEdit()->setSelection(start, end - start);
}

// The base measures the first and the last date only; the box makes room for its widest date.
QSize DateBox::sizeHint() const {
    QSize hint = QDateEdit::sizeHint();
    const QFontMetrics metrics = fontMetrics();
    const QChar blank(u' ');
    const int measured = qMax(metrics.horizontalAdvance(textFromDateTime(minimumDateTime()) + blank),
                              metrics.horizontalAdvance(textFromDateTime(maximumDateTime()) + blank));
    const int widest = widestDateText(metrics, locale(), displayFormat()) + metrics.horizontalAdvance(blank);
    hint.rwidth() += qMax(0, widest - measured);
    return hint;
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
