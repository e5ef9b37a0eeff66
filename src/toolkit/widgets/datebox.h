#pragma once

#include <QDateEdit>
#include <initializer_list>
#include <optional>

// The date box of every window: "mm/dd/yyyy" in the C locale (or the workstation's long date form, see
// showLongDates), a calendar pop-up, and a text the user types as a whole ("12/24/2026", "1/2/2026",
// "2026-12-24"). A date the box reads takes effect at once, so a button clicked right after typing sees it. Text
// the box cannot read stays shown as typed (it is not replaced by the last date) and areDateBoxesRead reports it.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // Shows the date in the workstation's long date form ("Tuesday, December 15, 2026"), wide enough for the
    // longest of them; typed dates are read as before, and so is the long form the box shows.
    void showLongDates();

    // The date the text stands for; nothing when the box cannot read it.
    std::optional<QDate> typedDate() const;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;
    QSize sizeHint() const override;

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    std::optional<QDate> readText(const QString& text) const;
    std::optional<QDate> readShownForm(const QString& text) const;
    // The part of the date (month, day or year) at a position of the text.
    Section partAt(int position);
    void selectPart(Section part);
    template <class Step> void keepingUnreadText(Step step);
};

// A date box named for the tests.
DateBox* makeDateBox(QWidget* parent, const char* name);

// True when every box reads its text. Otherwise the first box that cannot is named in a message, takes the focus
// with its text selected, and the result is false.
bool areDateBoxesRead(std::initializer_list<DateBox*> boxes);
