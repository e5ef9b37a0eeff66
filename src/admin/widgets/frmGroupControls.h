#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// The groups of one owner (0: the global groups) and their members. Adds, deletes and renames write at once;
// member moves wait in the lists until Apply or OK. Modal.
class frmGroupControls : public QDialog, public FormWindow {
    Q_OBJECT
public:
    frmGroupControls(qint32 lngOwnerID, QWidget* parent = nullptr);

    // Shows the window modally over the owner; shows nothing to a user who may not manage those groups.
    static void startUp(qint32 intID, QWidget* owner = nullptr);

    void formRefresh() override;
    // Rebuilds both member lists for the group chosen on the second page.
    void formRefreshGroupMembers();
    // Escape: as Cancel.
    void reject() override;

private:
    QWidget* buildGroupPage();
    QWidget* buildMembersPage();

    bool isGlobal() const { return m_lngOwnerID == 0; }
    static qint32 selectedID(const QComboBox* box);
    bool selectByID(QComboBox* box, qint32 lngGroupID);
    bool isBuiltIn(const QComboBox* box) const;
    // Runs the refresh pass; false when the pass closed the window.
    bool runRefreshPass();
    // Fills both group lists anew, each keeping its selected group when it still exists; pending edits stay.
    void reloadLists();
    void loadGroupCombos();
    int saveGroupName(bool bolAsk);
    int saveGroupMembers(bool bolAsk);
    static QList<qint32> listedIDs(const QListWidget* list);
    void moveSelected(QListWidget* from, QListWidget* to, const QString& strNothingSelected);

    void cboGroupList_Click();
    void cboGroupList2_Click();
    void txtGroupName_Change();
    void cmdAddGroup_Click();
    void cmdRemoveGroup_Click();
    void cmdResetGroup_Click();
    void cmdResetAddGroup_Click();
    void cmdDone_Click();

    qint32 m_lngOwnerID;
    QTabWidget* tbsGroupControls;
    QLineEdit* txtAddGroup;
    QPushButton* cmdAddGroup;
    QPushButton* cmdResetAddGroup;
    QComboBox* cboGroupList;
    QLabel* lblGroupName;
    QLineEdit* txtGroupName;
    QPushButton* cmdRemoveGroup;
    QPushButton* cmdUpdateGroup;
    QPushButton* cmdResetGroup;
    QComboBox* cboGroupList2;
    QListWidget* lstRemainingUsers;
    QLabel* lblGroupMembers;
    QListWidget* lstMembersOf;
    QPushButton* cmdAddUser;
    QPushButton* cmdRemoveUser;
    QPushButton* cmdReset;
    QPushButton* cmdApply;
    QPushButton* cmdDone;
    QPushButton* cmdCancel;

    int m_lastIndex = 0;
    int m_lastIndex2 = 0;
    bool m_guard = false;
    bool m_guard2 = false;
};
