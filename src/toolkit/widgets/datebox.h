#pragma once

#include <QDateEdit>
#include <initializer_list>
#include <optional>

// The date box of every window: "mm/dd/yyyy" in the C locale, a calendar pop-up, and a text the user types as a
// whole ("12/24/2026", "1/2/2026", "2026-12-24"). A date the box reads takes effect at once, so a button clicked
// right after typing sees it. Characters that cannot be part of a date are refused as they are typed; other text
// the box cannot read stays shown (it is not replaced by the last date) and areDateBoxesRead reports it.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The date the text stands for; nothing when the box cannot read it.
    std::optional<QDate> typedDate() const;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    std::optional<QDate> readText(const QString& text) const;
    template <class Step> void keepingUnreadText(Step step);
};

// A date box named for the tests.
DateBox* makeDateBox(QWidget* parent, const char* name);

// True when every box reads its text. Otherwise the first box that cannot is named in a message, takes the focus
// with its text selected, and the result is false.
bool areDateBoxesRead(std::initializer_list<DateBox*> boxes);
