#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

// Message and input boxes through one replaceable service, so that tests can read what the program says and
// answer its questions. The program installs the widget adapter; until then a recorder that answers the
// default stands in, so headless code never blocks on a box.
enum class BoxButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class BoxIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class BoxResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct BoxRequest {
    QString text;
    BoxButtons buttons = BoxButtons::OK;
    BoxIcon icon = BoxIcon::None;
    QString title;
    int defaultButton = 1; // 1 = first button, 2 = second, 3 = third
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
    bool masked = false;
};

class BoxService {
public:
    virtual ~BoxService() = default;
    virtual BoxResult message(const BoxRequest& request) = 0;
    // The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
};

// Records every box and answers from a script; with the script used up, a message box gets its default
// button and an input box is cancelled.
class BoxRecorder : public BoxService {
public:
    QList<BoxRequest> messages;
    QList<InputRequest> inputs;
    QList<BoxResult> messageAnswers;
    QList<std::optional<QString>> inputAnswers;

    BoxResult message(const BoxRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;

    // The texts of the message boxes shown so far.
    QStringList texts() const;
    void clear();
};

// The buttons of a kind of box in their order, and the answer its n-th button (1-based) gives.
BoxResult buttonResult(BoxButtons buttons, int n);
// The answer of a box closed without a button: Cancel where it has one, its only button, No, else its last.
BoxResult escapeResult(BoxButtons buttons);

// Shows nothing: every message box gets its escape answer and every input box is cancelled. For a program that
// is ending and must not wait for anyone.
class QuietBoxes : public BoxService {
public:
    // The answers are read now and kept: an exit may run a box after the shared tables are destroyed.
    QuietBoxes();
    BoxResult message(const BoxRequest& request) override;
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }

private:
    std::array<BoxResult, std::size_t(BoxButtons::RetryCancel) + 1> m_escape{};
};

// Installs a service (not owned) and gives back the one it replaces; nullptr restores the default recorder.
BoxService* setBoxService(BoxService* service);
BoxService& boxService();

// The program's title, the default title of every box.
QString appTitle();

// A message box; the title defaults to the program's title.
BoxResult msgBox(const QString& text, BoxButtons buttons = BoxButtons::OK, BoxIcon icon = BoxIcon::None,
                 const QString& title = QString(), int defaultButton = 1);
// An input box: the typed text, or "" when cancelled; an empty answer and a cancel read the same.
QString inputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
// A masked input box for passwords; nothing when cancelled.
std::optional<QString> passwordBox(const QString& prompt, const QString& title = QString());
