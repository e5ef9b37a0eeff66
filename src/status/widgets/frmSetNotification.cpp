/*
 * Shows a modal dialog for adding and deleting this client's status-change watches. The Add tab
 * pairs a user list headed by "<select user>" with a list of target statuses; Add is enabled only
 * when a real name is picked. Adding stores a watch from the user's id, the index of the user's
 * current status and the index of the wanted status. Deleting removes a watch by the user id kept
 * in the chosen entry. After every change fillNotificationLists rebuilds both lists and resets the
 * name list to the placeholder.
 */
#include "status/widgets/frmSetNotification.h"

#include "db/modBrevantixGets.h"
#include "platform/boxes.h"
#include "session/classDBAdmin.h"
#include "status/controlpanel.h"
#include "status/statuswatches.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/rainbow.h"
#include "toolkit/widgets/twips.h"
#include "util/statusnames.h"
#include "util/trap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Index 0 of the name list. cboNames_Click and setNotificationFor both treat index 0 as "no user".
const QString kSelectUser = QStringLiteral("<select user>");

} // namespace

frmSetNotification::frmSetNotification(QWidget* parent) : QDialog(parent), FormWindow(this) {
    setObjectName(QStringLiteral("frmSetNotification"));
    setWindowTitle(QStringLiteral("Add/Delete Notification"));
    setWindowIcon(QIcon(rainbowPicture()));
    // CustomizeWindowHint with only WindowTitleHint gives a title bar with no close button, so the
    // dialog closes through Done or Escape, both of which go to formClose.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setDeleteOnUnload(true);

    tbsNotification = new QTabWidget(this);
    tbsNotification->setObjectName(QStringLiteral("tbsNotification"));
    auto* add = new QWidget;
    add->setObjectName(QStringLiteral("pctNotification0"));
    auto* addLayout = new QGridLayout(add);
    addLayout->addWidget(makeLabel(add, "Label1", QStringLiteral("Notify me when the status of")), 0, 0, 1, 2);
    cboNames = new QComboBox(add);
    cboNames->setObjectName(QStringLiteral("cboNames"));
    cboNames->setMinimumWidth(twips(3135));
    addLayout->addWidget(cboNames, 1, 0, 1, 2);
    addLayout->addWidget(makeLabel(add, "Label2", QStringLiteral("changes to")), 2, 0, 1, 2);
    cboStatus = new QComboBox(add);
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    // The chosen text is passed to getStatusIndex as it stands, the last entry included.
    cboStatus->addItems({QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("DND"), QStringLiteral("VACA"),
                         QStringLiteral("<any change of status>")});
    addLayout->addWidget(cboStatus, 3, 0);
    cmdAdd = makeButton(add, "cmdAdd", QStringLiteral("Add"));
    addLayout->addWidget(cmdAdd, 4, 1);
    addLayout->setRowStretch(5, 1);
    tbsNotification->addTab(add, QStringLiteral("Add"));

    auto* remove = new QWidget;
    remove->setObjectName(QStringLiteral("pctNotification1"));
    auto* removeLayout = new QGridLayout(remove);
    lstNotifications = new QListWidget(remove);
    lstNotifications->setObjectName(QStringLiteral("lstNotifications"));
    removeLayout->addWidget(lstNotifications, 0, 0, 1, 2);
    QPushButton* cmdDelete = makeButton(remove, "cmdDelete", QStringLiteral("Delete"));
    removeLayout->addWidget(cmdDelete, 1, 1);
    tbsNotification->addTab(remove, QStringLiteral("Delete"));

    QPushButton* cmdFinished = makeButton(this, "cmdFinished", QStringLiteral("&Done"));
    cmdFinished->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(tbsNotification);
    layout->addWidget(cmdFinished, 0, Qt::AlignRight);

    connect(cboNames, &QComboBox::activated, this, [this] { cboNames_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdFinished, &QPushButton::clicked, this, [this] { formClose(); });
    // fillNotificationLists ends by running cboNames_Click, so Add starts disabled.
    loadForm();
    fillNotificationLists();
    cboNames_Click();
}

// Only an index above 0 changes the selection. A name that is not found (-1) leaves the
// placeholder selected. exec blocks until the dialog closes.
void frmSetNotification::setNotificationFor(const QString& strUser) {
    const int index = cboNames->findText(strUser, Qt::MatchExactly);
    if (index > 0) {
        {
            const QSignalBlocker blocker(cboNames);
            cboNames->setCurrentIndex(index);
        }
        cboNames_Click();
    }
    exec();
}

// The name list is always rebuilt. The watch list is cleared and refilled only while
// gobjDBAdmin.mbNotifications is set, and otherwise keeps what it last showed.
void frmSetNotification::fillNotificationLists() {
    trapped("frmSetNotification.fillNotificationLists", [this] {
        {
            const QSignalBlocker blocker(cboNames);
            cboNames->clear();
            cboNames->addItem(kSelectUser);
            cboNames->addItems(controlPanelUserNames());
            cboNames->setCurrentIndex(0);
        }
        cboNames_Click();
        if (!gobjDBAdmin.mbNotifications)
            return;
        lstNotifications->clear();
        for (const StatusWatch& watch : glngStatusWatches) {
            // Watches whose userID is 0 are not listed.
            if (watch.userID == 0)
                continue;
            auto* entry =
                new QListWidgetItem(getUserName(watch.userID) + QStringLiteral(" -- ") + getStatusName(watch.wanted));
            // The user id is kept on the entry; cmdDelete_Click passes it to deleteStatusWatch.
            entry->setData(Qt::UserRole, watch.userID);
            lstNotifications->addItem(entry);
        }
    });
}

void frmSetNotification::cboNames_Click() {
    cmdAdd->setEnabled(cboNames->currentIndex() > 0);
}

void frmSetNotification::cmdAdd_Click() {
    trapped("frmSetNotification.cmdAdd_Click", [this] {
        const QString name = cboNames->currentText();
        const qint32 id = getUserID(name);
        // A name that no longer resolves to a user adds nothing.
        if (id < 1)
            return fillNotificationLists();
        // The watch records the user's status at the time of adding alongside the wanted status. A
        // false result from addStatusWatch is reported as a full list.
        if (addStatusWatch(id, getStatusIndex(getUserStatus(name)), getStatusIndex(cboStatus->currentText())))
            msgBox(QStringLiteral("The notification has been configured.\r\rNote: This notification will be canceled "
                                  "once the specified event occurs or once the program is closed."),
                   BoxButtons::OK, BoxIcon::Information);
        else
            msgBox(QStringLiteral("The notification list is full.  No more notifications can be stored"),
                   BoxButtons::OK, BoxIcon::Exclamation);
        // Rebuilding resets the name list to "<select user>", which disables Add again.
        fillNotificationLists();
    });
}

void frmSetNotification::cmdDelete_Click() {
    trapped("frmSetNotification.cmdDelete_Click", [this] {
        QListWidgetItem* entry = lstNotifications->currentItem();
        // A current item can remain after its selection has been cleared, so the item must also be
        // selected.
        if (!entry || !entry->isSelected()) {
            msgBox(QStringLiteral("Please select a notification entry to delete."), BoxButtons::OK,
                   BoxIcon::Exclamation);
            return;
        }
        deleteStatusWatch(entry->data(Qt::UserRole).toInt());
        fillNotificationLists();
    });
}
