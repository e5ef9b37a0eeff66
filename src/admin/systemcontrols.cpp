/*
 * Describes the system settings window and saves it. settingRows ties each control to its column
 * of table A, its tab, its captions and the classDBAdmin member that holds it. parentRules lets
 * check boxes enable their dependent controls and mark their columns for saving.
 * failedSettingsCheck checks the marked values in a fixed order. buildSettingsUpdateSQL writes the
 * marked columns in updateOrder, and saveSettingsEntries runs that statement for full
 * administrators only. Running the auto clear goes through a job held in a Port, which
 * setAutoClearJob can replace.
 */
#include "admin/systemcontrols.h"

#include "admin/groups.h"
#include "admin/rights.h"
#include "admin/settingrows.h"
#include "bulletin/bulletinpost.h"
#include "db/passwordandconnection.h"
#include "db/runners.h"
#include "db/settingsrow.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/port.h"
#include "util/hostname.h"
#include "util/timeunits.h"
#include "util/trap.h"

#include <algorithm>
#include <stdexcept>

namespace {

using A = classDBAdmin;

// A check box row, bound through a pointer to a bool member of classDBAdmin.
SettingRow checkRow(const classTableFields& field, const char* control, int tab, const char* caption, bool A::*p) {
    SettingRow row;
    row.field = &field;
    row.control = QString::fromLatin1(control);
    row.kind = SettingKind::Check;
    row.tab = tab;
    row.caption = QString::fromUtf8(caption);
    row.flag = p;
    return row;
}

// Sets the fields every non-check row shares. Callers then add the pointer to the member that
// holds the value.
SettingRow labelledRow(const classTableFields& field, const char* control, SettingKind kind, int tab,
                       const char* caption, const char* label) {
    SettingRow row;
    row.field = &field;
    row.control = QString::fromLatin1(control);
    row.kind = kind;
    row.tab = tab;
    row.caption = QString::fromUtf8(caption);
    row.label = QString::fromLatin1(label);
    return row;
}

// A number box row whose value lives in a qint32 member.
SettingRow numberRow(const classTableFields& field, const char* control, int tab, const char* caption,
                     const char* label, qint32 A::*p) {
    SettingRow row = labelledRow(field, control, SettingKind::Number, tab, caption, label);
    row.number = p;
    return row;
}

// A unit list row. It names the number box it belongs to, the range of units it offers and the
// fallback unit, and its unit code lives in the qint32 member.
SettingRow unitRow(const classTableFields& field, const char* control, int tab, const char* pairedWith, qint32 first,
                   qint32 last, qint32 fallback, qint32 A::*p) {
    SettingRow row = labelledRow(field, control, SettingKind::Unit, tab, "", "");
    row.pairedWith = QString::fromLatin1(pairedWith);
    row.firstUnit = first;
    row.lastUnit = last;
    row.fallbackUnit = fallback;
    row.number = p;
    return row;
}

// A list row whose texts stand for stored codes; codeText and codeOf translate between them.
SettingRow codeRow(const classTableFields& field, const char* control, int tab, const char* caption, const char* label,
                   QList<CodeItem> codes, qint32 A::*p) {
    SettingRow row = labelledRow(field, control, SettingKind::Code, tab, caption, label);
    row.codes = std::move(codes);
    row.number = p;
    return row;
}

// Marks a row hidden, keeping it in the table.
SettingRow hidden(SettingRow row) {
    row.hidden = true;
    return row;
}

// Adds the unit caption and its label's control name shown after a number box, such as "seconds".
SettingRow withUnitLabel(SettingRow row, const char* caption, const char* name) {
    row.unitCaption = QString::fromUtf8(caption);
    row.unitLabel = QString::fromLatin1(name);
    return row;
}

// Tab indexes 0 to 4, in the window's tab order. The Text, Group and Days rows are filled in
// separately because they bind a QString member or a group id.
QList<SettingRow> buildRows() {
    constexpr int admin = 0, autoUpdate = 1, vacation = 2, communication = 3, utilities = 4;
    // In C++ the caption ends with two backslash characters, which the name box follows;
    // strippedComputerName removes the same two characters when they are typed into the box.
    SettingRow syncName = labelledRow(fieldA56, "txtSyncComputerTimeName", SettingKind::Text, admin,
                                      "Name of computer to sync with:  \\\\", "lblSyncComputerTimeName");
    syncName.text = &A::strSyncComputerTimeName;
    SettingRow group = labelledRow(fieldA26, "cboVacationAprovalGroup", SettingKind::Group, vacation,
                                   "Requests can only be sent to members of the group:", "lblVacationAprovalGroup");
    group.number = &A::lngVacationApprovalGroup;
    SettingRow days = labelledRow(fieldA17, "lstDays", SettingKind::Days, vacation, "", "");
    days.text = &A::strNonWorkdays;
    return {
        checkRow(fieldA12, "chkForceLogFile", admin, "Force all users to generate log file", &A::mbForceLogFile),
        checkRow(fieldA64, "chkLockPaths", admin, "Lock user file paths", &A::mbLockPaths),
        checkRow(fieldA60, "chkSplash", admin, "Force splash screen on startup", &A::mbSplashScreen),
        checkRow(fieldA69, "chkAllowDUChange", admin, "Enable \"Change Default User...\" option", &A::mbAllowDUChange),
        checkRow(fieldA19, "chkEnableNotifications", admin, "Enable Status Change Notifications", &A::mbNotifications),
        hidden(numberRow(fieldA58, "txtMaxNotifications", admin, "Maximun Stored Notifications:", "lblMaxNotifications",
                         &A::lngMaxNotifications)),
        hidden(checkRow(fieldA59, "chkStaticNotifications", admin, "Allow Static Notifications",
                        &A::mbStaticNotifications)),
        hidden(checkRow(fieldA57, "chkDisplayIdleTime", admin, "Display user idle time", &A::mbDisplayIdleTime)),
        hidden(checkRow(fieldA23, "chkEnableResources", admin, "Enable Resource Tracking and Scheduling",
                        &A::mbEnableResources)),
        checkRow(fieldA55, "chkSyncComputerTime", admin, "Auto-sync computer time with another computer",
                 &A::mbSyncComputerTime),
        syncName,
        checkRow(fieldA76, "chkEnableNoUser", admin, "Enable <NO USER> login option", &A::bolNoUserEnabled),
        codeRow(fieldA75, "cboNoUserPermission", admin, "Administrative level for <NO USER> login:",
                "lblNoUserPermission", {{"Full", 2}, {"Partial", 1}, {"None", 0}}, &A::intNoUserPermissions),
        codeRow(fieldA20, "cboPasswordSettings", admin, "Password Settings:", "lblPasswordSettings",
                {{"Unrestricted password use", 0},
                 {"Force all users to have a password", 1},
                 {"Disable all user passwords", 2}},
                &A::intPasswordSettings),

        codeRow(fieldA21, "cboNumberFormat", autoUpdate, "Phone number format:", "lblNumberFormat",
                {{"None", 0}, {"United States", 1}}, &A::intPhoneFormat),
        checkRow(fieldA14, "chkRefreshRate", autoUpdate, "Enforce minimum data refresh rate of no less than,",
                 &A::mbDataRefreshMin),
        numberRow(fieldA15, "txtMinRefreshRate", autoUpdate, "", "", &A::intDataRefreshMinNumber),
        unitRow(fieldA16, "cboRefreshRateMinFactor", autoUpdate, "txtMinRefreshRate", tfSeconds, tfHours, tfMinutes,
                &A::intDataRefreshMinFactor),
        checkRow(fieldA2, "chkAutoDelete", autoUpdate, "Enforce automatic deletion of messages older than,",
                 &A::mbAutoDeleteMax),
        numberRow(fieldA3, "txtAutoDeleteMinNumber", autoUpdate, "", "", &A::intAutoDeleteMaxNumber),
        unitRow(fieldA4, "cboAutoDeleteMinFactor", autoUpdate, "txtAutoDeleteMinNumber", tfDays, tfMonths, tfWeeks,
                &A::intAutoDeleteMaxFactor),
        checkRow(fieldA49, "chkAutoDeleteFrequency", autoUpdate, "Enforce auto-delete interval of no more than,",
                 &A::mbAutoDeleteFrequencyMax),
        numberRow(fieldA50, "txtAutoDeleteFrequencyNumber", autoUpdate, "", "", &A::lngAutoDeleteFrequencyNumberMax),
        unitRow(fieldA51, "cboAutoDeleteFrequencyFactor", autoUpdate, "txtAutoDeleteFrequencyNumber", tfDays, tfMonths,
                tfWeeks, &A::intAutoDeleteFrequencyFactorMax),
        checkRow(fieldA46, "chkAutoClear", autoUpdate,
                 "Automaticaly clear past vacation and bulletin board entries older than,", &A::mbAutoClear),
        numberRow(fieldA47, "txtAutoClearNumber", autoUpdate, "", "", &A::lngAutoClearNumber),
        unitRow(fieldA48, "cboAutoClearFactor", autoUpdate, "txtAutoClearNumber", tfDays, tfYears, tfMonths,
                &A::intAutoClearFactor),
        numberRow(fieldA52, "txtAutoClearFrequencyNumber", autoUpdate, "Check for old posts every:", "lblAutoClear",
                  &A::lngAutoClearFrequencyNumber),
        unitRow(fieldA53, "cboAutoClearFrequencyFactor", autoUpdate, "txtAutoClearFrequencyNumber", tfDays, tfMonths,
                tfMonths, &A::intAutoClearFrequencyFactor),
        hidden(checkRow(fieldA41, "chkAUOOO", autoUpdate, "Auto-update OOO status", &A::mbAutoUpdateOOO)),

        checkRow(fieldA27, "chkEnableVS", vacation, "Enable Vacation System", &A::mbEnableVacationSystem),
        checkRow(fieldA40, "chkAUVacation", vacation, "Auto-update vacation status", &A::mbAutoUpdateVacation),
        checkRow(fieldA28, "chkVacationAproval", vacation, "Vacation requests require approval",
                 &A::mbVacationApprovalRequired),
        group,
        checkRow(fieldA13, "chkGrayWeekends", vacation, "Set non-workdays in vacation system", &A::mbGrayWeekends),
        days,

        checkRow(fieldA18, "chkEnableNotes", communication, "Enable notes", &A::mbEnableNotes),
        hidden(checkRow(fieldA5, "chkEnableChat", communication, "Enable chat", &A::mbEnableChat)),
        checkRow(fieldA22, "chkEnablePM", communication, "Enable phone messages", &A::mbEnablePhoneMessages),
        checkRow(fieldA74, "chkEnableSendEmailTo", communication, "Enable \"Send Email To...\" option",
                 &A::bolSendEmailToEnabled),
        checkRow(fieldA42, "chkEnableBBS", communication, "Enable Bulletin Board System", &A::mbBBS),
        codeRow(fieldA43, "cboBBSPermissions", communication, "BBS Posting Permissions:", "lblBBSPermissions",
                {{"Unrestricted posting", 0}, {"At least partial admins", 1}, {"Only full admins", 2}},
                &A::intBBSPermissions),
        withUnitLabel(numberRow(fieldA44, "txtBBSScrollInterval", communication,
                                "BBS Scroll Interval:", "lblBBSScrollInterval", &A::lngBBSScroll),
                      "seconds", "lblBBSScrollIntervalSeconds"),
        numberRow(fieldA24, "txtUDPPort", communication, "UDP Broadcast Port:", "lblUDPPort", &A::lngUDPPort),
        numberRow(fieldA25, "txtTCPPort", communication, "TCP Communication Port:", "lblTCPPort", &A::lngTCPPort),
        withUnitLabel(numberRow(fieldA39, "txtRandomInterval", communication,
                                "Random Response Interval:", "lblRandomInterval", &A::intRandomInterval),
                      "seconds", "lblRandomIntervalSeconds"),

        checkRow(fieldA68, "chkDBSizeWarningDisplay", utilities,
                 "Display warning when database reaches:", &A::mbDBSizeWarningDisplay),
        withUnitLabel(numberRow(fieldA67, "txtDBSizeWarning", utilities, "", "", &A::lngDBSizeWarning), "KB",
                      "lblDBSizeWarning"),
    };
}

// A check box rule. When the parent is checked, the enables controls are switched on and the marks
// columns are marked for saving; when it is unchecked, they are switched off and unmarked.
ParentRule rule(const char* parent, QStringList enables, QList<const classTableFields*> marks) {
    ParentRule r;
    r.parent = QString::fromLatin1(parent);
    r.enables = std::move(enables);
    r.marks = std::move(marks);
    return r;
}

// A rule that does nothing at all while its parent is itself disabled, so a cleared outer check
// box is not overridden by a child check box.
ParentRule whileEnabled(ParentRule r) {
    r.onlyWhileEnabled = true;
    return r;
}

// Only the vacation rule needs more than enables and marks. When it is unchecked, it also disables
// the day list and the group controls and unmarks A26. When it is checked, it re-runs the gray
// weekends and approval rules, so their children follow those boxes' own check state.
QList<ParentRule> buildRules() {
    ParentRule vacation =
        rule("chkEnableVS", {"chkGrayWeekends", "chkVacationAproval", "chkAUVacation"}, {&fieldA13, &fieldA28});
    vacation.alsoDisables = {"lstDays", "cboVacationAprovalGroup", "lblVacationAprovalGroup"};
    vacation.alsoClears = {&fieldA26};
    vacation.cascades = {"chkGrayWeekends", "chkVacationAproval"};
    return {
        whileEnabled(rule("chkVacationAproval", {"cboVacationAprovalGroup", "lblVacationAprovalGroup"}, {&fieldA26})),
        rule("chkAutoDelete", {"txtAutoDeleteMinNumber", "cboAutoDeleteMinFactor"}, {&fieldA3, &fieldA4}),
        rule("chkRefreshRate", {"txtMinRefreshRate", "cboRefreshRateMinFactor"}, {&fieldA15, &fieldA16}),
        rule("chkEnablePM", {"lblNumberFormat", "cboNumberFormat"}, {&fieldA21}),
        vacation,
        whileEnabled(rule("chkGrayWeekends", {"lstDays"}, {&fieldA17})),
        rule("chkEnableBBS",
             {"txtBBSScrollInterval", "lblBBSScrollInterval", "cboBBSPermissions", "lblBBSPermissions",
              "lblBBSScrollIntervalSeconds"},
             {&fieldA44, &fieldA43}),
        rule("chkAutoClear",
             {"txtAutoClearNumber", "cboAutoClearFactor", "txtAutoClearFrequencyNumber", "cboAutoClearFrequencyFactor"},
             {&fieldA47, &fieldA48, &fieldA52, &fieldA53}),
        rule("chkAutoDeleteFrequency", {"txtAutoDeleteFrequencyNumber", "cboAutoDeleteFrequencyFactor"},
             {&fieldA50, &fieldA51}),
        rule("chkSyncComputerTime", {"lblSyncComputerTimeName", "txtSyncComputerTimeName"}, {&fieldA56}),
        rule("chkEnableNotifications", {"lblMaxNotifications", "txtMaxNotifications", "chkStaticNotifications"},
             {&fieldA58, &fieldA59}),
        rule("chkDBSizeWarningDisplay", {"txtDBSizeWarning", "lblDBSizeWarning"}, {}),
        rule("chkEnableNoUser", {"lblNoUserPermission", "cboNoUserPermission"}, {&fieldA75}),
    };
}

// The checks run on the marked columns, in this order.
enum class CheckKind { Group, Single, Total, ComputerName };

// One check. It runs when any column in runsWhen is marked, and it reads its bounds from the
// number descriptor and, if set, the unit descriptor.
struct SettingCheck {
    CheckKind kind;
    QList<const classTableFields*> runsWhen;
    const classTableFields* number = nullptr;
    const classTableFields* unit = nullptr; // none: the number counts in seconds
    TotalIn in = TotalIn::Seconds;
    const char* message = "";
};

// The checks in the order they run; failedSettingsCheck reports only the first that fails, so the
// group check comes before any number check.
const QList<SettingCheck>& settingChecks() {
    using K = CheckKind;
    static const QList<SettingCheck> checks = {
        {K::Group, {&fieldA26}, nullptr, nullptr, TotalIn::Seconds, "Invalid vacation approval group."},
        {K::Single,
         {&fieldA24},
         &fieldA24,
         nullptr,
         TotalIn::Seconds,
         "Invalid UDP Port value.  The valid UDP Port range is "},
        {K::Single,
         {&fieldA25},
         &fieldA25,
         nullptr,
         TotalIn::Seconds,
         "Invalid TCP Port value.  The valid TCP Port range is "},
        {K::Single,
         {&fieldA67},
         &fieldA67,
         nullptr,
         TotalIn::Seconds,
         "Invalid max file size warning.  The valid range is "},
        {K::Single,
         {&fieldA58},
         &fieldA58,
         nullptr,
         TotalIn::Seconds,
         "Invalid max status change notifications.  The valid range is "},
        {K::Total,
         {&fieldA44},
         &fieldA44,
         nullptr,
         TotalIn::Seconds,
         "Invalid BBS scroll interval.  The valid interval is between "},
        {K::Total,
         {&fieldA39},
         &fieldA39,
         nullptr,
         TotalIn::Seconds,
         "Invalid random response interval.  The valid interval is between "},
        {K::Total,
         {&fieldA15, &fieldA16},
         &fieldA15,
         &fieldA16,
         TotalIn::Seconds,
         "Invalid minimum refresh rate.  The valid refresh rate is between "},
        {K::Total,
         {&fieldA3, &fieldA4},
         &fieldA3,
         &fieldA4,
         TotalIn::Days,
         "Invalid minimum auto delete period.  The valid auto delete period is between "},
        {K::Total,
         {&fieldA52, &fieldA53},
         &fieldA52,
         &fieldA53,
         TotalIn::Days,
         "Invalid auto clear frequency.  The valid auto clear frequency is between "},
        {K::Total,
         {&fieldA47, &fieldA48},
         &fieldA47,
         &fieldA48,
         TotalIn::Days,
         "Invalid auto clear age.  The valid auto clear age is between "},
        {K::Total,
         {&fieldA50, &fieldA51},
         &fieldA50,
         &fieldA51,
         TotalIn::Days,
         "Invalid auto delete frequency.  The valid auto delete frequency is between "},
        {K::ComputerName,
         {&fieldA56},
         nullptr,
         nullptr,
         TotalIn::Seconds,
         "Invalid computer name.  Only letters, digits, '.', '-' and '_' are allowed."},
    };
    return checks;
}

// The order of the assignments in the statement.
const QList<const classTableFields*>& updateOrder() {
    // Each of the 48 row columns appears here exactly once. A marked column missing from this list
    // would never be written, and a listed column without a row makes the build throw.
    static const QList<const classTableFields*> order = {
        &fieldA69, &fieldA22, &fieldA18, &fieldA5,  &fieldA28, &fieldA15, &fieldA13, &fieldA60, &fieldA12, &fieldA27,
        &fieldA23, &fieldA3,  &fieldA14, &fieldA24, &fieldA25, &fieldA39, &fieldA26, &fieldA2,  &fieldA19, &fieldA58,
        &fieldA59, &fieldA40, &fieldA41, &fieldA42, &fieldA44, &fieldA46, &fieldA47, &fieldA55, &fieldA56, &fieldA57,
        &fieldA49, &fieldA64, &fieldA50, &fieldA51, &fieldA52, &fieldA53, &fieldA67, &fieldA68, &fieldA74, &fieldA76,
        &fieldA75, &fieldA43, &fieldA48, &fieldA20, &fieldA4,  &fieldA21, &fieldA16, &fieldA17,
    };
    return order;
}

// Linear search of the static rows; the pointer stays valid for the program's lifetime.
const SettingRow* rowOfField(const classTableFields& field) {
    for (const SettingRow& row : settingRows())
        if (row.field == &field)
            return &row;
    return nullptr;
}

// Reads the entered text stored under the column's name.
QString valueOf(const SettingsEntries& entries, const classTableFields& field) {
    return entries.values.value(field.strName);
}

// A check without a unit descriptor counts its number in tfSeconds at both ends; for example,
// A44's bounds become its minimum and maximum in seconds.
TotalBounds bounds(const SettingCheck& check) {
    return check.unit ? pairBounds(*check.number, *check.unit, check.in)
                      : fixedUnitBounds(*check.number, tfSeconds, check.in);
}

bool passes(const SettingCheck& check, const SettingsEntries& entries) {
    switch (check.kind) {
    case CheckKind::Group:
        // The group text is read with toInt, so a non-numeric text is checked as group 0.
        return isGlobalGroup(valueOf(entries, fieldA26).toInt());
    case CheckKind::Single:
        return isWithinBounds(valueOf(entries, *check.number), *check.number);
    case CheckKind::Total: {
        // The unit list's text is turned back into its factor number. A unit from the wrong family
        // makes the total 0, so the check fails.
        const qint32 unit = check.unit ? getFactorNumber(valueOf(entries, *check.unit)) : tfSeconds;
        return isTotalWithinBounds(valueOf(entries, *check.number), unit, bounds(check));
    }
    case CheckKind::ComputerName: {
        const QString name = valueOf(entries, fieldA56);
        // An empty name passes, so clearing the box is allowed.
        return name.isEmpty() || isComputerName(name);
    }
    }
    return false;
}

// Single messages end with "min to max.", Total messages end with the unit range and no period,
// and Group and ComputerName messages are used as written.
QString messageOf(const SettingCheck& check) {
    const QString text = QString::fromUtf8(check.message);
    switch (check.kind) {
    case CheckKind::Single:
        return text + boundsText(*check.number) + QLatin1Char('.');
    case CheckKind::Total:
        return text + totalRangeText(bounds(check));
    default:
        return text;
    }
}

// The exception leaves the trapped body in buildSettingsUpdateSQL, whose fallback is an empty
// statement, and saveSettingsEntries reports an empty statement as Failed.
qint32 wholeOrThrow(const QString& text) {
    const std::optional<qint32> number = wholeNumber(text);
    if (!number)
        throw std::runtime_error("not a whole number");
    return *number;
}

// The value of a column as it stands in the statement.
QString sqlValue(const SettingRow& row, const QString& value) {
    const classTableFields& field = *row.field;
    switch (row.kind) {
    case SettingKind::Check:
        // Only the text "1" stores 1; any other text, including "", stores 0.
        return sqlNumber(field, value == QLatin1String("1") ? 1 : 0);
    case SettingKind::Number:
        return sqlNumber(field, wholeOrThrow(value));
    case SettingKind::Unit:
        // The unit list's text becomes its factor number.
        return sqlNumber(field, getFactorNumber(value));
    case SettingKind::Code:
        // A text not among the row's codes stores the field's error value, or 0 when there is
        // none.
        return sqlNumber(field, codeOf(row, value));
    case SettingKind::Group:
        return sqlNumber(field, wholeOrThrow(value));
    case SettingKind::Text:
    case SettingKind::Days:
        return sqlText(field, value);
    }
    // Reached only for a kind value outside the enum, which makes the build fail like any other
    // value that cannot be coded.
    throw std::runtime_error("unknown setting kind");
}

// The job the port holds until setAutoClearJob installs another.
AutoClearJob g_noAutoClear;
Port<AutoClearJob> g_autoClear{g_noAutoClear};

} // namespace

// Built once on the first call, as a function-local static, so every row pointer handed out stays
// valid.
const QList<SettingRow>& settingRows() {
    static const QList<SettingRow> rows = buildRows();
    return rows;
}

// Finds the row by its control's object name; gives nullptr for a control with no row.
const SettingRow* settingRowOf(const QString& control) {
    for (const SettingRow& row : settingRows())
        if (row.control == control)
            return &row;
    return nullptr;
}

const QList<ParentRule>& parentRules() {
    static const QList<ParentRule> rules = buildRules();
    return rules;
}

// Gives the rule whose parent is that check box, or nullptr, which is how a cascade to a box
// without a rule is skipped.
const ParentRule* parentRuleOf(const QString& control) {
    for (const ParentRule& r : parentRules())
        if (r.parent == control)
            return &r;
    return nullptr;
}

// Applies a rule to the window's controls and to the set of marked column names. Disabling does
// not recurse into cascades; the alsoDisables and alsoClears lists do that job instead.
void runParentRule(const ParentRule& rule, SettingControls& controls, QSet<QString>& marked) {
    // A whileEnabled rule leaves both its controls and its marks untouched while its parent is
    // disabled.
    if (rule.onlyWhileEnabled && !controls.isEnabled(rule.parent))
        return;
    if (controls.isChecked(rule.parent)) {
        for (const QString& control : rule.enables)
            controls.setEnabled(control, true);
        for (const classTableFields* field : rule.marks)
            marked.insert(field->strName);
        // The cascades run after this rule's enables, so a cascaded whileEnabled rule sees its
        // parent already enabled and acts on it.
        for (const QString& parent : rule.cascades)
            if (const ParentRule* next = parentRuleOf(parent))
                runParentRule(*next, controls, marked);
        return;
    }
    for (const QStringList& list : {rule.enables, rule.alsoDisables})
        for (const QString& control : list)
            controls.setEnabled(control, false);
    for (const QList<const classTableFields*>& list : {rule.marks, rule.alsoClears})
        for (const classTableFields* field : list)
            marked.remove(field->strName);
}

QString codeText(const SettingRow& row, qint32 code) {
    for (const CodeItem& item : row.codes)
        if (item.code == code)
            return item.text;
    // An unknown code shows code 0's text; if 0 is unknown too, the second call returns "", so the
    // recursion stops. For example, No-user permission 5 shows "None".
    return code == 0 ? QString() : codeText(row, 0);
}

qint32 codeOf(const SettingRow& row, const QString& text) {
    for (const CodeItem& item : row.codes)
        if (item.text == text)
            return item.code;
    return row.field->varErrorValue.toInt32().value_or(0);
}

// Removes a leading two-backslash prefix, so "\\server" and "server" both give "server".
QString strippedComputerName(const QString& text) {
    return text.startsWith(QStringLiteral("\\\\")) ? text.mid(2) : text;
}

QString failedSettingsCheck(const SettingsEntries& entries) {
    // If a check throws, the trapped fallback message is returned in place of a check message.
    return trapped("failedSettingsCheck", QStringLiteral("The settings could not be checked."), [&] {
        for (const SettingCheck& check : settingChecks()) {
            const bool runs = std::any_of(check.runsWhen.begin(), check.runsWhen.end(),
                                          [&](const auto* field) { return entries.marked.contains(field->strName); });
            // A check whose columns are all unmarked is skipped, so an unchanged bad value in the
            // database does not block a save.
            if (runs && !passes(check, entries))
                return messageOf(check);
        }
        return QString();
    });
}

// Starts the statement on table A, adds the WHERE condition on entries.strDatabaseID, then adds
// one assignment per marked column in updateOrder. With nothing marked, the statement has no
// assignments.
QString buildSettingsUpdateSQL(const SettingsEntries& entries) {
    return trapped("buildSettingsUpdateSQL", QString(), [&] {
        QString sql = buildUpdateSQL(0, QString(), tableA.strName);
        sql = buildUpdateSQL(2, sql, sqlAssignment(fieldA7, sqlText(fieldA7, entries.strDatabaseID)));
        for (const classTableFields* field : updateOrder()) {
            if (!entries.marked.contains(field->strName))
                continue;
            const SettingRow* row = rowOfField(*field);
            if (!row)
                throw std::runtime_error("a column without its control");
            sql = buildUpdateSQL(1, sql, sqlAssignment(*field, sqlValue(*row, valueOf(entries, *field))));
        }
        return sql;
    });
}

SettingsOutcome saveSettingsEntries(const SettingsEntries& entries) {
    if (!isFullAdministrator())
        return SettingsOutcome::NotAllowed;
    const QString sql = buildSettingsUpdateSQL(entries);
    if (sql.isEmpty())
        return SettingsOutcome::Failed;
    // With no assignments there is nothing to write, and the save counts as Done without touching
    // the database.
    if (countUpdateAssignments(sql) < 1)
        return SettingsOutcome::Done;
    return executeSQL(sql) ? SettingsOutcome::Done : SettingsOutcome::Failed;
}

SettingsOutcome runAutoClearNow() {
    if (!isFullAdministrator())
        return SettingsOutcome::NotAllowed;
    // A false result or a trapped exception from the job is reported as Failed.
    const bool done = trapped("runAutoClearNow", false, [] { return autoClearJob().checkAutoClear("False"); });
    return done ? SettingsOutcome::Done : SettingsOutcome::Failed;
}

SettingsOutcome clearDatabasePassword() {
    if (!isFullAdministrator())
        return SettingsOutcome::NotAllowed;
    // Id 0 is the database password.
    return clearPassword(0) ? SettingsOutcome::Done : SettingsOutcome::Failed;
}

// Replaces the job that runAutoClearNow uses, and returns whatever Port::install gives back.
AutoClearJob* setAutoClearJob(AutoClearJob* job) {
    return g_autoClear.install(job);
}

AutoClearJob& autoClearJob() {
    return g_autoClear.get();
}
