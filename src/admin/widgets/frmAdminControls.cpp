/*
 * Builds the System Controls dialog from the shared settingRows table: five tabs of setting
 * controls, each made to fit its row's kind, plus a read-only database information tab. Every
 * control is registered by name in m_controls, and the parent rules and the save path find
 * controls through that map. Any edit records the row's field name in m_marked and enables Apply.
 * reloadSettings reads the stored settings into gobjDBAdmin and shows them. saveSettingsChanges
 * normalises, checks, stores and refreshes, then reloads. OK, Apply and Cancel act on the three
 * outcomes that saveSettingsChanges returns.
 */
#include "admin/widgets/frmAdminControls.h"

#include "admin/groups.h"
#include "admin/rights.h"
#include "admin/settingrows.h"
#include "admin/widgets/frmSetPassword.h"
#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/refreshrequest.h"
#include "startup/loadAdminSettings.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"
#include "util/textutil.h"
#include "util/timeunits.h"
#include "util/trap.h"
#include "util/widgets/factorcombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Tab captions in tab order; the first five index the tab numbers used by settingRows, and the
// sixth is the information tab.
const QStringList kTabs = {QStringLiteral("Administrative Options"), QStringLiteral("Auto-Update Options"),
                           QStringLiteral("Vacation Options"),       QStringLiteral("Communication Options"),
                           QStringLiteral("Database Utilities"),     QStringLiteral("Database Info")};
// Day names in list order, so list row 0 (Sunday) stands for digit 1 in the stored day text.
const QStringList kDays = {QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                           QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                           QStringLiteral("Saturday")};
// Placeholder item of the vacation approval group box, carrying -1 as its data so no real group id
// can match it.
const QString kSelectGroup = QStringLiteral("<select group>");
// Appended to failure messages; the leading spaces separate it from the sentence before it.
const QString kTryAgain =
    QStringLiteral("  Please try again.  If the problem persists, please contact your Network Administrator.");
// kSaved, kNotSaved and kStayOpen are the three results of saveSettingsChanges; cmdOK_Click closes
// the window on the first two.
constexpr int kSaved = 6;
constexpr int kNotSaved = 7;
constexpr int kStayOpen = 2;

// A number box as wide as its longest text and a little more.
void sizeNumberBox(QLineEdit* box, int maxLength) {
    // At least two characters plus two spare, so a field of length 5 gets 7 digit widths and a
    // field of length 0 gets 4, before the twips margin is added.
    const int chars = qMax(maxLength, 2) + 2;
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + twips(180));
}

// The window's named controls as the parent rules see them.
class NamedControls : public SettingControls {
public:
    // Holds a reference to the form's control map, so it must not outlive the form; parentClicked
    // creates one only for the length of a single rule run.
    NamedControls(const QHash<QString, QWidget*>& controls, const QWidget* window)
        : m_controls(controls), m_window(window) {}
    bool isChecked(const QString& control) const override {
        // A name that is missing or does not belong to a check box counts as unchecked.
        const auto* box = qobject_cast<const QCheckBox*>(m_controls.value(control));
        return box && box->isChecked();
    }
    bool isEnabled(const QString& control) const override {
        const QWidget* widget = m_controls.value(control);
        // isEnabledTo also counts a disabled ancestor below the window, so a control on a disabled
        // container reads as disabled even if its own flag is set.
        return widget && widget->isEnabledTo(m_window);
    }
    void setEnabled(const QString& control, bool on) override {
        // Unknown names are ignored rather than failing.
        if (QWidget* widget = m_controls.value(control))
            widget->setEnabled(on);
    }

private:
    const QHash<QString, QWidget*>& m_controls;
    const QWidget* m_window;
};

// Selects the item whose data equals value; when none matches it returns false and leaves the
// current selection as it was.
bool selectComboData(QComboBox* box, qint32 value) {
    const int index = box->findData(value);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

} // namespace

// The window flags give a title bar with only a close button and a fixed-size frame.
frmAdminControls::frmAdminControls(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this) {
    setObjectName(QStringLiteral("frmAdminControls"));
    setWindowTitle(QStringLiteral("System Controls"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));

    tbsAdminControls = new QTabWidget(this);
    tbsAdminControls->setObjectName(QStringLiteral("tbsAdminControls"));
    // Every tab in sight: the window grows to hold them.
    tbsAdminControls->setUsesScrollButtons(false);
    // Tabs 0 to 4 are filled from settingRows; tab 5 is built separately because its boxes show
    // database facts and not settings.
    for (int tab = 0; tab < 5; ++tab)
        tbsAdminControls->addTab(buildPage(tab), kTabs[tab]);
    tbsAdminControls->addTab(buildInfoPage(), kTabs[5]);

    cmdOK = makeButton(this, "cmdOK", QStringLiteral("&OK"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdApply = makeButton(this, "cmdApply", QStringLiteral("&Apply"));
    cmdReset = makeButton(this, "cmdReset", QStringLiteral("&Reset"));
    // Reset stays hidden but is still wired to reloadSettings.
    cmdReset->hide();
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdOK, cmdCancel, cmdApply}) {
        button->setMinimumSize(twipsSize(1215, 375));
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsAdminControls, 1);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmAdminControls::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unloadForm(QDialog::Rejected); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { saveSettingsChanges(false); });
    connect(cmdReset, &QPushButton::clicked, this, &frmAdminControls::reloadSettings);

    // At least 7250 by 6900 twips, or larger if the tabs need it, then locked at that size and
    // centred in the primary screen's usable area.
    resize(twipsSize(7250, 6900).expandedTo(sizeHint()));
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }

    // reBind fills the vacation approval group box before reloadSettings shows stored values, so a
    // stored group id has an item to select.
    reBind();
    reloadSettings();
    loadForm();
}

// Rows are laid out in settingRows order, keeping only those whose tab matches; column 1 takes the
// spare width.
QWidget* frmAdminControls::buildPage(int tab) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pctAdminControl%1").arg(tab));
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    for (const SettingRow& row : settingRows())
        if (row.tab == tab)
            placeRow(row, page, grid);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();

    const auto buttonRow = [&](std::initializer_list<QPushButton*> list) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (QPushButton* button : list) {
            // These buttons never become the auto default, so Enter in a field still triggers OK,
            // which is the default button.
            button->setAutoDefault(false);
            row->addWidget(button);
        }
        layout->addLayout(row);
    };
    if (tab == 0) {
        QPushButton* set = makeButton(page, "cmdSetDBPassword", QStringLiteral("Set/Change DB Password"));
        QPushButton* clear = makeButton(page, "cmdClearDBPassword", QStringLiteral("Clear DB Password"));
        connect(set, &QPushButton::clicked, this, &frmAdminControls::cmdSetDBPassword_Click);
        connect(clear, &QPushButton::clicked, this, &frmAdminControls::cmdClearDBPassword_Click);
        buttonRow({set, clear});
    } else if (tab == 4) {
        QPushButton* autoClear = makeButton(page, "cmdAutoClear", QStringLiteral("AutoClear"));
        QPushButton* compact = makeButton(page, "cmdCompactDatabase", QStringLiteral("Compact Database"));
        // Compact Database is built and laid out but kept hidden.
        compact->hide();
        connect(autoClear, &QPushButton::clicked, this, &frmAdminControls::cmdAutoClear_Click);
        buttonRow({autoClear, compact});
    }
    return page;
}

QWidget* frmAdminControls::buildControl(const SettingRow& row, QWidget* page) {
    QWidget* control = nullptr;
    switch (row.kind) {
    case SettingKind::Check: {
        auto* box = new QCheckBox(row.caption, page);
        // A toggle marks the row and then runs any parent rule keyed on this check box, so its
        // dependent controls are enabled or disabled at once.
        connect(box, &QCheckBox::toggled, this, [this, &row] {
            changed(row);
            parentClicked(row.control);
        });
        control = box;
        break;
    }
    case SettingKind::Number:
    case SettingKind::Text: {
        auto* box = new QLineEdit(page);
        // The edit box length comes from the field definition, which keeps typed text within what
        // the field can hold.
        box->setMaxLength(row.field->lngMaxLengthField);
        if (row.kind == SettingKind::Number)
            sizeNumberBox(box, row.field->lngMaxLengthField);
        connect(box, &QLineEdit::textChanged, this, [this, &row] { changed(row); });
        control = box;
        break;
    }
    case SettingKind::Unit:
    case SettingKind::Code:
    case SettingKind::Group: {
        auto* box = new QComboBox(page);
        box->setEditable(false);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // A unit box first lists the factors from firstUnit to lastUnit, each carrying its unit
        // number as data; any code items from the row follow them.
        if (row.kind == SettingKind::Unit)
            for (qint32 unit = row.firstUnit; unit <= row.lastUnit; ++unit)
                box->addItem(getFactorName(unit), unit);
        for (const CodeItem& item : row.codes)
            box->addItem(item.text, item.code);
        connect(box, &QComboBox::currentIndexChanged, this, [this, &row] { changed(row); });
        control = box;
        break;
    }
    case SettingKind::Days: {
        auto* list = new QListWidget(page);
        for (const QString& day : kDays) {
            auto* item = new QListWidgetItem(day, list);
            // Each day is a checkable item; the stored value lists the numbers of the checked
            // days.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
        // Fixed to show all seven days without scrolling: one row height times seven, plus the
        // frame on both sides.
        list->setFixedHeight(list->sizeHintForRow(0) * kDays.size() + 2 * list->frameWidth());
        connect(list, &QListWidget::itemChanged, this, [this, &row] { changed(row); });
        control = list;
        break;
    }
    }
    control->setObjectName(row.control);
    // Registered under the row's control name, which is how showStoredValue, shownValue and the
    // parent rules find it again.
    m_controls.insert(row.control, control);
    return control;
}

void frmAdminControls::placeRow(const SettingRow& row, QWidget* page, QGridLayout* grid) {
    QWidget* control = buildControl(row, page);
    QLabel* label = nullptr;
    if (!row.label.isEmpty()) {
        // Labels are registered too, so parent rules can enable or disable them along with their
        // control.
        label = makeLabel(page, row.label.toLatin1().constData(), row.caption);
        m_controls.insert(row.label, label);
    }
    QLabel* unitLabel = nullptr;
    if (!row.unitLabel.isEmpty()) {
        unitLabel = makeLabel(page, row.unitLabel.toLatin1().constData(), row.unitCaption);
        m_controls.insert(row.unitLabel, unitLabel);
    }
    // A hidden row still has its controls built and registered, so its value is shown and saved,
    // but it gets no place in the grid.
    if (row.hidden) {
        for (QWidget* widget : {control, static_cast<QWidget*>(label), static_cast<QWidget*>(unitLabel)})
            if (widget)
                widget->hide();
        return;
    }
    if (row.kind == SettingKind::Check) {
        // A check box carries its own caption, so it spans both the label and control columns of a
        // new row.
        grid->addWidget(control, grid->rowCount(), 0, 1, 2);
        return;
    }
    if (row.kind == SettingKind::Unit) {
        // Beside its number box, in the box's row.
        QWidget* number = named(row.pairedWith);
        // Finds the grid row whose column-1 line holds the paired number box and places the unit
        // box right after it. The number row must therefore come earlier on the same tab;
        // otherwise the unit box is left out of the layout.
        for (int at = 0; at < grid->rowCount(); ++at) {
            QLayoutItem* item = grid->itemAtPosition(at, 1);
            if (item && item->layout() && item->layout()->indexOf(number) >= 0) {
                auto* line = static_cast<QHBoxLayout*>(item->layout());
                line->insertWidget(line->indexOf(number) + 1, control);
                return;
            }
        }
        return;
    }
    if (row.kind == SettingKind::Days) {
        // The day list sits in the control column only, with no label beside it.
        grid->addWidget(control, grid->rowCount(), 1);
        return;
    }
    const int at = grid->rowCount();
    if (label) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, at, 0);
    }
    auto* line = new QHBoxLayout;
    line->addWidget(control);
    if (unitLabel)
        line->addWidget(unitLabel);
    // The stretch keeps a number box at its fixed width on the left instead of widening it.
    if (row.kind == SettingKind::Number)
        line->addStretch();
    grid->addLayout(line, at, 1);
}

QWidget* frmAdminControls::buildInfoPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pctAdminControl5"));
    auto* grid = new QGridLayout;
    const struct {
        const char* label;
        const char* box;
        const char* caption;
    } rows[] = {
        {"lblDBLocation", "txtDBLocation", "Database Location:"},
        {"lblDBType", "txtDBType", "Database Type:"},
        {"lblDBName", "txtDBName", "Database Name:"},
        {"lblDBID", "txtDBID", "Database ID Number:"},
        {"lblDBVersion", "txtDBVersion", "Database Version:"},
        {"lblMinClientVersion", "txtMinClientVersion", "Minimum Client Version:"},
        {"lblCurrentUserCount", "txtCurrentUserCount", "Current User Count:"},
        {"lblDBDate", "txtDBDate", "Database Created on:"},
    };
    // Labels go into m_controls; the read-only boxes go into m_info, which showDatabaseInfo fills
    // and entries reads the database ID from.
    for (const auto& r : rows) {
        QLabel* label = makeLabel(page, r.label, QString::fromLatin1(r.caption));
        auto* box = new QLineEdit(page);
        box->setObjectName(QString::fromLatin1(r.box));
        box->setReadOnly(true);
        const int at = grid->rowCount();
        grid->addWidget(label, at, 0);
        grid->addWidget(box, at, 1);
        m_controls.insert(label->objectName(), label);
        m_info.insert(box->objectName(), box);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

void frmAdminControls::systemControls(QWidget* owner) {
    // Anyone who is not a full administrator gets no window at all.
    if (!isFullAdministrator())
        return;
    // The window lives on the stack; exec blocks until it closes, and it is destroyed on return.
    frmAdminControls window(owner);
    window.setWindowModality(Qt::ApplicationModal);
    window.exec();
}

void frmAdminControls::reject() {
    unloadForm(QDialog::Rejected);
}

QWidget* frmAdminControls::named(const QString& name) const {
    return m_controls.value(name);
}

void frmAdminControls::changed(const SettingRow& row) {
    // Marks the field by its name; the set is handed to the settings check and save through
    // entries, and reloadSettings clears it.
    m_marked.insert(row.field->strName);
    cmdApply->setEnabled(true);
}

void frmAdminControls::parentClicked(const QString& control) {
    // Only controls that are the parent of a rule do anything here; failures are caught by
    // trapped.
    if (const ParentRule* rule = parentRuleOf(control))
        trapped("parentClicked", [&] {
            NamedControls controls(m_controls, this);
            runParentRule(*rule, controls, m_marked);
        });
}

void frmAdminControls::reBind() {
    auto* box = qobject_cast<QComboBox*>(named(QStringLiteral("cboVacationAprovalGroup")));
    {
        // Signals are blocked so that refilling the box does not count as an edit and enable
        // Apply.
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItem(kSelectGroup, -1);
        for (const OwnedGroup& group : ownerGroups(kGlobalGroupOwner))
            box->addItem(group.strName, group.lngGroupID);
        // The placeholder is shown when the stored id matches no global group, or when it matches
        // only the placeholder's -1.
        if (!selectComboData(box, gobjDBAdmin.lngVacationApprovalGroup) || box->currentIndex() < 1)
            box->setCurrentIndex(0);
    }
}

void frmAdminControls::showStoredValue(const SettingRow& row) {
    const classDBAdmin& a = gobjDBAdmin;
    QWidget* control = named(row.control);
    switch (row.kind) {
    case SettingKind::Check:
        // row.flag, row.number and row.text are member pointers into classDBAdmin, chosen by the
        // row's kind.
        static_cast<QCheckBox*>(control)->setChecked(a.*row.flag);
        return;
    case SettingKind::Number:
        static_cast<QLineEdit*>(control)->setText(QString::number(a.*row.number));
        return;
    case SettingKind::Text:
        static_cast<QLineEdit*>(control)->setText(a.*row.text);
        return;
    case SettingKind::Unit:
        setFactorComboText(static_cast<QComboBox*>(control), a.*row.number, row.fallbackUnit);
        return;
    case SettingKind::Code: {
        auto* box = static_cast<QComboBox*>(control);
        // The code number is shown through its text; a code with no matching item leaves the box
        // as it was.
        const int index = box->findText(codeText(row, a.*row.number));
        if (index >= 0)
            box->setCurrentIndex(index);
        return;
    }
    case SettingKind::Group: {
        auto* box = static_cast<QComboBox*>(control);
        const qint32 id = a.*row.number;
        // A group that no longer exists shows the built-in group; a personal group is not offered.
        if ((id < 1 || !selectComboData(box, id)) && getGroupName(id).isEmpty())
            selectComboData(box, ownerGroupID(QStringLiteral("All"), kGlobalGroupOwner));
        return;
    }
    case SettingKind::Days: {
        auto* list = static_cast<QListWidget*>(control);
        for (int day = 1; day <= list->count(); ++day)
            list->item(day - 1)->setCheckState(containsAnyChar(a.*row.text, QString::number(day)) ? Qt::Checked
                                                                                                  : Qt::Unchecked);
        return;
    }
    }
}

void frmAdminControls::showDatabaseInfo() {
    const classDBAdmin& a = gobjDBAdmin;
    const QHash<QString, QString> texts = {
        {QStringLiteral("txtDBLocation"), gobjMyPreferences.strDbLocation},
        {QStringLiteral("txtDBType"), QStringLiteral("Microsoft Jet 4.0")},
        {QStringLiteral("txtDBName"), a.strDBName},
        {QStringLiteral("txtDBID"), a.strDatabaseID},
        {QStringLiteral("txtDBVersion"), a.strDBVersion},
        {QStringLiteral("txtMinClientVersion"), a.strMinClientVersion},
        {QStringLiteral("txtCurrentUserCount"), QString::number(getUserCount())},
        {QStringLiteral("txtDBDate"), a.strDBDate},
    };
    // Each information box gets the text stored under its object name; the cursor goes to 0 so the
    // start of a long path is visible.
    for (auto it = m_info.cbegin(); it != m_info.cend(); ++it) {
        it.value()->setText(texts.value(it.key()));
        it.value()->setCursorPosition(0);
        it.value()->setEnabled(false);
    }
    // Every label on the information tab is disabled together with its box.
    for (QWidget* label : tbsAdminControls->widget(5)->findChildren<QLabel*>())
        label->setEnabled(false);
}

void frmAdminControls::reloadSettings() {
    // Each step is trapped on its own, so a failing row does not stop the others from being shown.
    trapped("reloadSettings", [] { loadAdminSettings(); });
    for (const SettingRow& row : settingRows())
        trapped("reloadSettings", [&] { showStoredValue(row); });
    for (const char* name : {"txtMaxNotifications", "lblMaxNotifications"})
        named(QString::fromLatin1(name))->setEnabled(false);
    trapped("reloadSettings", [&] { showDatabaseInfo(); });
    // Reruns every parent rule, so dependent controls match the values just loaded.
    for (const ParentRule& rule : parentRules())
        parentClicked(rule.parent);
    // Showing values fires the change signals, which marks fields and enables Apply; clearing
    // afterwards leaves a freshly loaded form unchanged.
    m_marked.clear();
    cmdApply->setEnabled(false);
}

QString frmAdminControls::shownValue(const SettingRow& row) const {
    const QWidget* control = named(row.control);
    switch (row.kind) {
    case SettingKind::Check:
        // Check boxes are saved as "1" or "0"; unit and code boxes as their shown text; group
        // boxes as the id stored with the item, which is -1 for the placeholder.
        return static_cast<const QCheckBox*>(control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case SettingKind::Number:
    case SettingKind::Text:
        return static_cast<const QLineEdit*>(control)->text();
    case SettingKind::Unit:
    case SettingKind::Code:
        return static_cast<const QComboBox*>(control)->currentText();
    case SettingKind::Group:
        return QString::number(static_cast<const QComboBox*>(control)->currentData().toInt());
    case SettingKind::Days: {
        const auto* list = static_cast<const QListWidget*>(control);
        QString days;
        for (int day = 1; day <= list->count(); ++day)
            if (list->item(day - 1)->checkState() == Qt::Checked)
                days += QString::number(day);
        return days;
    }
    }
    return QString();
}

// Gathers the shown value of every row keyed by field name, not only the marked ones, together
// with the marked set and the database ID from the information tab.
SettingsEntries frmAdminControls::entries() const {
    SettingsEntries result;
    for (const SettingRow& row : settingRows())
        result.values.insert(row.field->strName, shownValue(row));
    result.marked = m_marked;
    result.strDatabaseID = m_info.value(QStringLiteral("txtDBID"))->text();
    return result;
}

int frmAdminControls::saveSettingsChanges(bool bolAsk) {
    // With Apply disabled nothing has changed, so there is nothing to save and the window may
    // close.
    if (!cmdApply->isEnabled())
        return kNotSaved;
    if (bolAsk) {
        const BoxResult answer =
            msgBox(QStringLiteral("Do you want to save these changes?"), BoxButtons::YesNoCancel, BoxIcon::None);
        // No discards the edits by reloading the stored values; Cancel, or closing the box, keeps
        // the window open.
        if (answer == BoxResult::No) {
            reloadSettings();
            return kNotSaved;
        }
        if (answer != BoxResult::Yes)
            return kStayOpen;
    }
    // Number texts and the computer name are normalised in the boxes themselves before the check,
    // so what gets checked and saved is what the user then sees.
    const std::optional<QString> refused = trapped("saveSettingsChanges", std::optional<QString>(), [this] {
        for (const SettingRow& row : settingRows()) {
            if (row.kind != SettingKind::Number)
                continue;
            auto* box = static_cast<QLineEdit*>(named(row.control));
            const QString normal = normalizedNumberText(box->text());
            if (normal != box->text())
                box->setText(normal);
        }
        auto* name = static_cast<QLineEdit*>(named(QStringLiteral("txtSyncComputerTimeName")));
        const QString stripped = strippedComputerName(name->text());
        if (stripped != name->text())
            name->setText(stripped);
        return std::optional<QString>(failedSettingsCheck(entries()));
    });
    // An empty optional means the trapped block failed; an empty string means the check passed;
    // any other text is the reason shown to the user.
    if (!refused)
        return kStayOpen;
    if (!refused->isEmpty()) {
        msgBox(*refused, BoxButtons::OK, BoxIcon::Exclamation);
        return kStayOpen;
    }
    if (saveSettingsEntries(entries()) != SettingsOutcome::Done) {
        msgBox(QStringLiteral("The settings could not be updated.") + kTryAgain, BoxButtons::OK, BoxIcon::Exclamation);
        return kStayOpen;
    }
    // The refresh of all forms may destroy this window, so it reloads, clearing the marks and
    // disabling Apply, only if the window still exists.
    QPointer<frmAdminControls> self(this);
    trapped("saveSettingsChanges", [] { refreshPass().formRefreshAll(false); });
    if (self)
        reloadSettings();
    return kSaved;
}

void frmAdminControls::cmdOK_Click() {
    // Saving asks first and refreshes other forms, either of which may delete this window, so it
    // is checked before closing.
    QPointer<frmAdminControls> self(this);
    const int result = saveSettingsChanges(true);
    if (self && (result == kSaved || result == kNotSaved))
        unloadForm(QDialog::Accepted);
}

void frmAdminControls::cmdAutoClear_Click() {
    // Runs immediately and only reports the outcome; the form's controls are left untouched.
    if (runAutoClearNow() == SettingsOutcome::Done)
        msgBox(QStringLiteral("The AutoClear completed successfully."), BoxButtons::OK, BoxIcon::Information);
    else
        msgBox(QStringLiteral("The AutoClear could not be completed."), BoxButtons::OK, BoxIcon::Exclamation);
}

void frmAdminControls::cmdClearDBPassword_Click() {
    // Anything other than Yes leaves the password as it is.
    if (msgBox(QStringLiteral("Are you sure you want to clear the database password?"), BoxButtons::YesNo,
               BoxIcon::Question) != BoxResult::Yes)
        return;
    if (clearDatabasePassword() != SettingsOutcome::Done) {
        msgBox(QStringLiteral("The password could not be cleared."), BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    msgBox(QStringLiteral("The password has been cleared."), BoxButtons::OK, BoxIcon::Information);
    // After clearing, the stored settings are read again into gobjDBAdmin; the form's controls are
    // not redrawn here.
    trapped("cmdClearDBPassword_Click", [] { loadAdminSettings(); });
}

void frmAdminControls::cmdSetDBPassword_Click() {
    frmSetPassword::modifyPassword(0);
}
