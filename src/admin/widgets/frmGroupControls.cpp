/*
 * Manages the groups of one owner. The first tab adds, deletes and renames groups; the second
 * moves users between a group's members and the remaining users. Both tabs pick a group from a
 * combo whose index 0 is a placeholder carrying -1. Edits wait in the boxes and lists, marked by
 * an enabled Apply button, until Apply or Done saves them, and switching groups, adding a group or
 * pressing Done first offers them for saving. m_lastIndex and m_lastIndex2 remember the group
 * those pending edits belong to. After a save a refresh pass runs, the shared recordsets are
 * requeried and the combos are refilled.
 */
#include "admin/widgets/frmGroupControls.h"

#include "admin/groups.h"
#include "admin/usernames.h"
#include "admin/widgets/donecancel.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "session/refreshrequest.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Placeholder text at index 0 of both group combos; its item data is -1, so selectedID reports no
// group.
const QString kSelectGroup = QStringLiteral("<select group>");
// In the global window, a group with this exact name is treated as built-in: it cannot be renamed,
// deleted or have its members edited here.
const QString kBuiltInGroup = QStringLiteral("All");
// Result codes of saveGroupName and saveGroupMembers. kSaved and kNotSaved let a caller go on, and
// kStayOpen makes it stop. A save outcome other than GroupSave::Saved is passed on as its own
// integer value.
constexpr int kSaved = 6;
constexpr int kNotSaved = 7;
constexpr int kStayOpen = 2;

QComboBox* makeGroupList(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    return box;
}

QLineEdit* makeNameBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Both name boxes take the same maximum length as the group name field.
    box->setMaxLength(fieldG2.lngMaxLengthField);
    return box;
}

QListWidget* makeUserList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// Each item keeps its user ID under Qt::UserRole, which listedIDs reads back when saving.
void fillUsers(QListWidget* list, const QList<qint32>& ids) {
    list->clear();
    for (qint32 id : ids) {
        auto* item = new QListWidgetItem(getUserName(id), list);
        item->setData(Qt::UserRole, id);
    }
}

} // namespace

frmGroupControls::frmGroupControls(qint32 lngOwnerID, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      FormWindow(this), m_lngOwnerID(lngOwnerID) {
    setObjectName(QStringLiteral("frmGroupControls"));
    setWindowTitle(isGlobal() ? QStringLiteral("Global Group Controls") : QStringLiteral("Local Group Controls"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));

    tbsGroupControls = new QTabWidget(this);
    tbsGroupControls->setObjectName(QStringLiteral("tbsGroupControls"));
    tbsGroupControls->addTab(buildGroupPage(), QStringLiteral("Add/Remove/Rename Group"));
    tbsGroupControls->addTab(buildMembersPage(), QStringLiteral("Set Groupings"));

    const DoneCancelRow buttons = makeDoneCancelRow(this);
    cmdDone = buttons.cmdDone;
    cmdCancel = buttons.cmdCancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsGroupControls, 1);
    layout->addLayout(buttons.row);
    connect(cmdDone, &QPushButton::clicked, this, &frmGroupControls::cmdDone_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unloadForm(QDialog::Rejected); });

    // The size is set in twips but grown to at least the size hint, then frozen so the dialog
    // cannot be resized.
    resize(twipsSize(7750, 5750).expandedTo(sizeHint()));
    setFixedSize(size());

    // Both Apply buttons start disabled, so the first fill of the combos and lists prompts for
    // nothing.
    cmdUpdateGroup->setEnabled(false);
    cmdApply->setEnabled(false);
    loadGroupCombos();
    formRefresh();
    // Clicking Reset fills both member lists for the current (placeholder) selection.
    cmdReset->click();
    cmdResetGroup_Click();
    cmdResetAddGroup_Click();
    loadForm();
}

QWidget* frmGroupControls::buildGroupPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pctGroupControl0"));
    auto* grid = new QGridLayout(page);

    grid->addWidget(makeLabel(page, "lblAddHeading", QStringLiteral("Add Group")), 0, 0, 1, 3);
    txtAddGroup = makeNameBox(page, "txtAddGroup");
    cmdAddGroup = makeButton(page, "cmdAddGroup", QStringLiteral("Add Group"));
    cmdResetAddGroup = makeButton(page, "cmdResetAddGroup", QStringLiteral("Reset"));
    cmdResetAddGroup->hide();
    grid->addWidget(makeLabel(page, "lblAddGroup", QStringLiteral("Name:")), 1, 0);
    grid->addWidget(txtAddGroup, 1, 1);
    grid->addWidget(cmdAddGroup, 1, 2);

    grid->addWidget(makeLabel(page, "lblRemoveHeading", QStringLiteral("Remove/Rename Group")), 2, 0, 1, 3);
    cboGroupList = makeGroupList(page, "cboGroupList");
    grid->addWidget(makeLabel(page, "lblGroupList", QStringLiteral("Group:")), 3, 0);
    grid->addWidget(cboGroupList, 3, 1);
    cmdRemoveGroup = makeButton(page, "cmdRemoveGroup", QStringLiteral("Delete Group"));
    grid->addWidget(cmdRemoveGroup, 3, 2);
    lblGroupName = makeLabel(page, "lblGroupName", QStringLiteral("Group Name:"));
    txtGroupName = makeNameBox(page, "txtGroupName");
    cmdUpdateGroup = makeButton(page, "cmdUpdateGroup", QStringLiteral("Apply"));
    cmdResetGroup = makeButton(page, "cmdResetGroup", QStringLiteral("Reset"));
    cmdResetGroup->hide();
    grid->addWidget(lblGroupName, 4, 0);
    grid->addWidget(txtGroupName, 4, 1);
    grid->addWidget(cmdUpdateGroup, 4, 2);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);

    connect(txtAddGroup, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The button is enabled as soon as the box holds text.
        if (!text.isEmpty())
            cmdAddGroup->setEnabled(true);
    });
    connect(cmdAddGroup, &QPushButton::clicked, this, &frmGroupControls::cmdAddGroup_Click);
    connect(cmdResetAddGroup, &QPushButton::clicked, this, &frmGroupControls::cmdResetAddGroup_Click);
    connect(cboGroupList, &QComboBox::currentIndexChanged, this, &frmGroupControls::cboGroupList_Click);
    connect(txtGroupName, &QLineEdit::textChanged, this, &frmGroupControls::txtGroupName_Change);
    connect(cmdRemoveGroup, &QPushButton::clicked, this, &frmGroupControls::cmdRemoveGroup_Click);
    // Apply saves directly without asking, so saveGroupName reloads the combos itself.
    connect(cmdUpdateGroup, &QPushButton::clicked, this, [this] { saveGroupName(false); });
    connect(cmdResetGroup, &QPushButton::clicked, this, &frmGroupControls::cmdResetGroup_Click);
    return page;
}

QWidget* frmGroupControls::buildMembersPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pctGroupControl1"));
    auto* grid = new QGridLayout(page);

    cboGroupList2 = makeGroupList(page, "cboGroupList2");
    grid->addWidget(makeLabel(page, "lblGroupList2", QStringLiteral("Group:")), 0, 0);
    grid->addWidget(cboGroupList2, 0, 1, 1, 2);
    lstRemainingUsers = makeUserList(page, "lstRemainingUsers");
    lblGroupMembers = makeLabel(page, "lblGroupMembers", QStringLiteral("Current group members:"));
    lstMembersOf = makeUserList(page, "lstMembersOf");
    grid->addWidget(makeLabel(page, "lblRemainingUsers", QStringLiteral("Remaining users:")), 1, 0);
    grid->addWidget(lblGroupMembers, 1, 2);
    grid->addWidget(lstRemainingUsers, 2, 0);
    grid->addWidget(lstMembersOf, 2, 2);

    cmdAddUser = makeButton(page, "cmdAddUser", QStringLiteral(">>>"));
    cmdRemoveUser = makeButton(page, "cmdRemoveUser", QStringLiteral("<<<"));
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(cmdAddUser);
    moves->addWidget(cmdRemoveUser);
    moves->addStretch();
    grid->addLayout(moves, 2, 1);

    cmdReset = makeButton(page, "cmdReset", QStringLiteral("Reset"));
    cmdApply = makeButton(page, "cmdApply", QStringLiteral("Apply"));
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cmdReset);
    actions->addWidget(cmdApply);
    grid->addLayout(actions, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    connect(cboGroupList2, &QComboBox::currentIndexChanged, this, &frmGroupControls::cboGroupList2_Click);
    connect(cmdAddUser, &QPushButton::clicked, this, [this] {
        moveSelected(lstRemainingUsers, lstMembersOf, QStringLiteral("Please select a name to add to the group"));
    });
    connect(cmdRemoveUser, &QPushButton::clicked, this, [this] {
        moveSelected(lstMembersOf, lstRemainingUsers, QStringLiteral("Please select a name to remove from the group"));
    });
    connect(cmdReset, &QPushButton::clicked, this, &frmGroupControls::formRefreshGroupMembers);
    // Direct Apply: saves without a prompt and runs the refresh pass itself.
    connect(cmdApply, &QPushButton::clicked, this, [this] { saveGroupMembers(false); });
    return page;
}

void frmGroupControls::startUp(qint32 intID, QWidget* owner) {
    // Nobody else sees the window; a refused ID returns without showing anything.
    if (!mayManageGroupsOf(intID))
        return;
    // The window lives on the stack, and exec blocks until it is closed.
    frmGroupControls window(intID, owner);
    window.setWindowModality(Qt::ApplicationModal);
    window.exec();
}

void frmGroupControls::formRefresh() {
    cmdAddGroup->setEnabled(gcnDatabase.isOpen());
}

void frmGroupControls::reject() {
    unloadForm(QDialog::Rejected);
}

qint32 frmGroupControls::selectedID(const QComboBox* box) {
    // Index 0 is the placeholder, so it and an empty combo (index -1) both give -1; any other
    // index gives the group ID stored with the item.
    return box->currentIndex() > 0 ? box->currentData().toInt() : -1;
}

bool frmGroupControls::selectByID(QComboBox* box, qint32 lngGroupID) {
    // A group ID that is no longer listed falls back to the placeholder and returns false; for
    // example, a deleted group.
    const int index = box->findData(lngGroupID);
    box->setCurrentIndex(index < 0 ? 0 : index);
    return index >= 0;
}

bool frmGroupControls::isBuiltIn(const QComboBox* box) const {
    // Compares the combo's visible text with the built-in name, and only in the global window.
    return isGlobal() && box->currentText() == kBuiltInGroup;
}

bool frmGroupControls::runRefreshPass() {
    // The refresh pass can close and destroy this window, so a guarded pointer tells whether it is
    // safe to touch members afterwards. False means the caller must return at once.
    QPointer<frmGroupControls> self(this);
    refreshPass().formRefreshAll(false);
    if (!self)
        return false;
    grsGroupNames.requery();
    grsUsersByGroup.requery();
    return true;
}

// Keeps each combo on its group by ID rather than by index, since refilling can shift positions.
// For example, the group at index 3 becomes index 2 once a group before it is deleted.
void frmGroupControls::reloadLists() {
    const qint32 selected = selectedID(cboGroupList);
    const qint32 selected2 = selectedID(cboGroupList2);
    // Blocking stops clear and addItem from calling the click handlers, which would prompt about
    // pending edits mid-rebuild.
    const QSignalBlocker block(cboGroupList);
    const QSignalBlocker block2(cboGroupList2);
    cboGroupList->clear();
    cboGroupList2->clear();
    for (QComboBox* box : {cboGroupList, cboGroupList2}) {
        box->addItem(kSelectGroup, -1);
        for (const OwnedGroup& group : ownerGroups(m_lngOwnerID))
            box->addItem(group.strName, group.lngGroupID);
    }
    selectByID(cboGroupList, selected);
    selectByID(cboGroupList2, selected2);
    // The remembered indexes are updated so that later reverts land on the same groups at their
    // new positions.
    m_lastIndex = cboGroupList->currentIndex();
    m_lastIndex2 = cboGroupList2->currentIndex();
}

void frmGroupControls::loadGroupCombos() {
    if (!runRefreshPass())
        return;
    reloadLists();
    // Pending edits of both pages are dropped.
    txtGroupName->clear();
    cmdUpdateGroup->setEnabled(false);
    cmdApply->setEnabled(false);
    for (QComboBox* box : {cboGroupList, cboGroupList2}) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(0);
    }
    cboGroupList_Click();
    cboGroupList2_Click();
}

void frmGroupControls::cboGroupList_Click() {
    // The guard is needed because the revert of the selection below fires currentIndexChanged
    // again, which would re-enter this handler.
    if (m_guard)
        return;
    if (cmdUpdateGroup->isEnabled()) {
        m_guard = true;
        // The new choice is noted by index and by ID; the combo is then put back on the previous
        // group so the save prompt names the group whose edits are pending.
        const int noted = cboGroupList->currentIndex();
        const qint32 notedID = cboGroupList->itemData(noted).toInt();
        cboGroupList->setCurrentIndex(m_lastIndex);
        const int result = saveGroupName(true);
        // On Cancel or a failed save the combo stays on the previous group with its edits.
        if (result != kSaved && result != kNotSaved) {
            m_guard = false;
            return;
        }
        if (result == kSaved) {
            // If the refresh pass closed the window, the guard is left set because nothing else
            // will run.
            if (!runRefreshPass())
                return;
            reloadLists();
        }
        // The noted group is looked up again by ID after the reload. If it was the placeholder or
        // has vanished, the combo shows the placeholder.
        if (noted == 0 || !selectByID(cboGroupList, notedID))
            cboGroupList->setCurrentIndex(0);
        m_guard = false;
    }
    const bool noGroup = cboGroupList->currentIndex() <= 0;
    // With no group chosen, the name box keeps its previous text, but it is disabled below.
    if (!noGroup)
        txtGroupName->setText(cboGroupList->currentText());
    const bool editable = !noGroup && !isBuiltIn(cboGroupList);
    for (QWidget* control : {static_cast<QWidget*>(cmdRemoveGroup), static_cast<QWidget*>(txtGroupName),
                             static_cast<QWidget*>(lblGroupName)})
        control->setEnabled(editable);
    m_lastIndex = cboGroupList->currentIndex();
    cmdUpdateGroup->setEnabled(false);
}

void frmGroupControls::txtGroupName_Change() {
    // Apply lights up only when the name differs from the stored one, so typing the original name
    // back disables it again.
    cmdUpdateGroup->setEnabled(cboGroupList->currentIndex() > 0 && !isBuiltIn(cboGroupList) &&
                               txtGroupName->text() != cboGroupList->currentText());
}

void frmGroupControls::cmdResetGroup_Click() {
    // Goes back to the remembered group silently. Apply is then disabled before the handler
    // reruns, so the handler prompts for nothing and refills the name box from the combo.
    if (cboGroupList->currentIndex() > 0) {
        const QSignalBlocker block(cboGroupList);
        cboGroupList->setCurrentIndex(m_lastIndex);
    }
    cmdUpdateGroup->setEnabled(false);
    cboGroupList_Click();
}

void frmGroupControls::cmdResetAddGroup_Click() {
    txtAddGroup->clear();
    cmdAddGroup->setEnabled(false);
}

void frmGroupControls::cboGroupList2_Click() {
    if (m_guard2)
        return;
    // Same pattern as cboGroupList_Click: pending member moves are offered for saving before the
    // new group is shown.
    if (cmdApply->isEnabled()) {
        m_guard2 = true;
        const int noted = cboGroupList2->currentIndex();
        const qint32 notedID = cboGroupList2->itemData(noted).toInt();
        cboGroupList2->setCurrentIndex(m_lastIndex2);
        const int result = saveGroupMembers(true);
        if (result != kSaved && result != kNotSaved) {
            m_guard2 = false;
            return;
        }
        if (result == kSaved) {
            if (!runRefreshPass())
                return;
            reloadLists();
        }
        if (noted == 0 || !selectByID(cboGroupList2, notedID))
            cboGroupList2->setCurrentIndex(0);
        m_guard2 = false;
    }
    const bool noGroup = cboGroupList2->currentIndex() <= 0;
    const bool editable = !noGroup && !isBuiltIn(cboGroupList2);
    for (QWidget* control : {static_cast<QWidget*>(cmdAddUser), static_cast<QWidget*>(cmdRemoveUser),
                             static_cast<QWidget*>(lstRemainingUsers), static_cast<QWidget*>(lstMembersOf)})
        control->setEnabled(editable);
    m_lastIndex2 = cboGroupList2->currentIndex();
    cmdApply->setEnabled(false);
    // The lists are rebuilt from the database, which drops any unsaved moves.
    formRefreshGroupMembers();
}

void frmGroupControls::formRefreshGroupMembers() {
    const qint32 id = selectedID(cboGroupList2);
    // With no group chosen there are no members, so every listed user appears under remaining
    // users.
    const QList<qint32> members = id < 0 ? QList<qint32>() : groupMemberIDs(id);
    QList<qint32> remaining;
    for (qint32 user : listedUserIDs())
        if (!members.contains(user))
            remaining.append(user);
    fillUsers(lstMembersOf, members);
    fillUsers(lstRemainingUsers, remaining);
}

QList<qint32> frmGroupControls::listedIDs(const QListWidget* list) {
    QList<qint32> ids;
    for (int row = 0; row < list->count(); ++row)
        ids.append(list->item(row)->data(Qt::UserRole).toInt());
    return ids;
}

void frmGroupControls::moveSelected(QListWidget* from, QListWidget* to, const QString& strNothingSelected) {
    const int row = from->currentRow();
    // A current row is not enough: its item must also be selected. Otherwise the message box is
    // shown and nothing moves.
    if (row < 0 || !from->currentItem()->isSelected()) {
        msgBox(strNothingSelected, BoxButtons::OK, BoxIcon::Critical);
        return;
    }
    // The taken item moves with its stored user ID, so listedIDs still sees it on the other side.
    to->addItem(from->takeItem(row));
    // Keeps a neighbour current after the move. For example, moving row 3 of 4 leaves 3 items, and
    // min(3, 2) makes row 2, the new last item, current.
    if (from->count() > 0)
        from->setCurrentRow(std::min(row, from->count() - 1));
    cmdApply->setEnabled(true);
}

int frmGroupControls::saveGroupMembers(bool bolAsk) {
    // Nothing pending counts as not saved, so callers go on without a prompt.
    if (!cmdApply->isEnabled())
        return kNotSaved;
    if (bolAsk) {
        const BoxResult answer = msgBox(QStringLiteral("Do you want to save group member changes made to: '") +
                                            cboGroupList2->currentText() + QStringLiteral("'"),
                                        BoxButtons::YesNoCancel);
        if (answer == BoxResult::No) {
            // Answering No discards the moves by reloading both lists from the database.
            formRefreshGroupMembers();
            return kNotSaved;
        }
        if (answer != BoxResult::Yes)
            return kStayOpen;
    }
    // Both lists are passed, so the save receives the members to keep and the users left outside
    // the group.
    const GroupSave saved =
        saveGroupMemberLists(selectedID(cboGroupList2), listedIDs(lstMembersOf), listedIDs(lstRemainingUsers));
    if (saved != GroupSave::Saved)
        return static_cast<int>(saved);
    // Only a direct Apply runs the refresh pass here; callers that asked run it themselves after a
    // save. If the pass closed the window, the function returns before touching any widgets.
    if (!bolAsk && !runRefreshPass())
        return kSaved;
    cmdApply->setEnabled(false);
    cmdDone->setFocus();
    return kSaved;
}

int frmGroupControls::saveGroupName(bool bolAsk) {
    if (!cmdUpdateGroup->isEnabled())
        return kNotSaved;
    // Pending member edits are offered for saving before the name change; the result is not
    // checked.
    saveGroupMembers(true);
    if (bolAsk) {
        const BoxResult answer = msgBox(QStringLiteral("Do you want to save the name change made to: '") +
                                            cboGroupList->currentText() + QStringLiteral("'"),
                                        BoxButtons::YesNoCancel);
        if (answer == BoxResult::No) {
            // Answering No restores the stored name through the reset path.
            cmdResetGroup_Click();
            return kNotSaved;
        }
        if (answer != BoxResult::Yes)
            return kStayOpen;
    }
    // A refused rename keeps the window open with the typed name still in the box.
    if (renameOwnedGroup(selectedID(cboGroupList), m_lngOwnerID, txtGroupName->text()) != GroupSave::Saved)
        return kStayOpen;
    // After a direct Apply the combos are reloaded here; when asked, the calling handler does the
    // reload.
    if (!bolAsk) {
        loadGroupCombos();
        cmdResetGroup_Click();
    }
    cmdUpdateGroup->setEnabled(false);
    cmdDone->setFocus();
    return kSaved;
}

void frmGroupControls::cmdAddGroup_Click() {
    const QString name = txtAddGroup->text();
    // A malformed name returns before any pending edits are offered for saving.
    if (!isGroupNameWellFormed(name, false))
        return;
    const bool saved = saveGroupMembers(true) == kSaved;
    const bool renamed = saveGroupName(true) == kSaved;
    if (addOwnedGroup(name, m_lngOwnerID)) {
        loadGroupCombos();
        cmdResetAddGroup_Click();
        cmdDone->setFocus();
    } else if ((saved || renamed) && runRefreshPass()) {
        reloadLists();
        cboGroupList_Click();
    }
}

void frmGroupControls::cmdRemoveGroup_Click() {
    if (!deleteOwnedGroup(selectedID(cboGroupList), m_lngOwnerID)) {
        // When the delete is refused for the built-in group, the name box is set back to the
        // built-in name.
        if (isBuiltIn(cboGroupList))
            txtGroupName->setText(kBuiltInGroup);
        return;
    }
    txtGroupName->clear();
    loadGroupCombos();
    cmdResetGroup_Click();
    cmdDone->setFocus();
}

void frmGroupControls::cmdDone_Click() {
    const int members = saveGroupMembers(true);
    // A failed member save keeps the window open with its edits.
    if (members == kStayOpen || members == static_cast<int>(GroupSave::Failed))
        return;
    // A member answer of kNotSaved or kSaved lets the name prompt follow.
    const int name = saveGroupName(true);
    if (name == kStayOpen)
        return;
    // The refresh pass runs once if either save happened. If it closed the window, nothing more is
    // done.
    if ((members == kSaved || name == kSaved) && !runRefreshPass())
        return;
    unloadForm(QDialog::Accepted);
}
