#pragma once

#include "dictionary/classTableFields.h"
#include "session/classDBAdmin.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The database-wide settings as the System Controls window edits them: one row per column of the settings row,
// the rules by which a parent check box enables its dependants and marks their columns, the checks, and the one
// UPDATE of the marked columns. Only full administrators save or run the actions.

enum class SettingKind { Check, Number, Unit, Code, Group, Text, Days };

// An item of a code list: its text and the code stored for it.
struct CodeItem {
    QString text;
    qint32 code = 0;
};

struct SettingRow {
    const classTableFields* field = nullptr;
    QString control; // the control's name
    SettingKind kind = SettingKind::Check;
    int tab = 0;           // the page it stands on, 0 to 4
    QString caption;       // a check box's caption, or the text of the label before the control
    QString label;         // that label's name; "" for a check box and for a control without a label
    QString unitCaption;   // a label after the control ("seconds", "KB")
    QString unitLabel;     // its name
    QString pairedWith;    // a unit combo: the number box it stands beside
    bool hidden = false;   // loaded, tracked and saved, never shown
    QList<CodeItem> codes; // a code list's items in their order
    qint32 firstUnit = 0;  // a unit combo's items: the TimeFactor units first to last
    qint32 lastUnit = 0;
    qint32 fallbackUnit = 0; // shown when the stored unit is not among the items
    bool classDBAdmin::*flag = nullptr;
    qint32 classDBAdmin::*number = nullptr;
    QString classDBAdmin::*text = nullptr;
};

// Every edited column once, page by page in the order the controls stand.
const QList<SettingRow>& settingRows();
const SettingRow* settingRowOf(const QString& control);

// What a parent check box does to its dependants. Checked: the dependants are enabled and their columns marked,
// then the rules of the cascaded parents run. Unchecked: the dependants and alsoDisables are disabled, their
// columns and alsoClears unmarked. A rule that runs only while enabled does nothing while its box is disabled.
struct ParentRule {
    QString parent;
    QStringList enables;
    QStringList alsoDisables;
    QList<const classTableFields*> marks;
    QList<const classTableFields*> alsoClears;
    QStringList cascades;
    bool onlyWhileEnabled = false;
};

// The rules in the order the reload runs them.
const QList<ParentRule>& parentRules();
const ParentRule* parentRuleOf(const QString& control);

// The controls as the rules see them.
class SettingControls {
public:
    virtual ~SettingControls() = default;
    virtual bool isChecked(const QString& control) const = 0;
    virtual bool isEnabled(const QString& control) const = 0;
    virtual void setEnabled(const QString& control, bool on) = 0;
};
// Runs the rule of a parent on the controls and the marked columns (column codes).
void runParentRule(const ParentRule& rule, SettingControls& controls, QSet<QString>& marked);

// The controls' values by column code: a check box "1" or "0"; a number or text box its text; a unit or code
// list the text shown ("" when none); the group list the chosen group's id; the days the digits of the checked
// days, Sunday 1 to Saturday 7, ascending.
struct SettingsEntries {
    QHash<QString, QString> values;
    QSet<QString> marked;
    QString strDatabaseID; // the row the save addresses
};

// A code list's text for a stored code; a code that is no item shows the item of code 0.
QString codeText(const SettingRow& row, qint32 code);
// The code of a shown text; a text that is no item gives the column's fallback.
qint32 codeOf(const SettingRow& row, const QString& text);
// The text of the computer name with two leading backslashes removed, once.
QString strippedComputerName(const QString& text);

// The checks of the marked columns in their order: the message of the first that fails, "" when all pass.
QString failedSettingsCheck(const SettingsEntries& entries);
// "UPDATE A SET ... WHERE A7 = "id"" with one assignment per marked column in the save's fixed order; "" when a
// value cannot be coded.
QString buildSettingsUpdateSQL(const SettingsEntries& entries);

enum class SettingsOutcome { Done, NotAllowed, Failed };
// Writes the marked columns (no statement when none is marked); full administrators only.
SettingsOutcome saveSettingsEntries(const SettingsEntries& entries);
// The AutoClear at once, whatever its switch and frequency; full administrators only.
SettingsOutcome runAutoClearNow();
// Empties the database password; full administrators only.
SettingsOutcome clearDatabasePassword();

// The AutoClear job of the refresh pass, which the main window provides; until then it runs nothing.
class AutoClearJob {
public:
    virtual ~AutoClearJob() = default;
    virtual bool checkAutoClear(const QString&) { return false; }
};
AutoClearJob* setAutoClearJob(AutoClearJob* job);
AutoClearJob& autoClearJob();
