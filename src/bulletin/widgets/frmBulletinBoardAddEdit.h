#pragma once

#include "bulletin/widgets/postpane.h"
#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class QPushButton;

// The post editor: a modal dialog that writes a new bulletin post (the Add pane) or shows an existing one (the
// Edit pane), which its author or a full administrator may change or delete; for anyone else, and for every post
// of "<SYSTEM>", it opens read-only. Rights are asked again where a post is stored or deleted.
class frmBulletinBoardAddEdit : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmBulletinBoardAddEdit(QWidget* parent = nullptr);

    // The entry points: a new editor for a new post, or for the post with that id, shown modally. Nothing opens
    // when the user may not post, or when the post is not found (after telling the user).
    static void formOpenAdd(QWidget* parent = nullptr);
    static void formOpenEdit(qint32 lngID, QWidget* parent = nullptr);

    // Prepares the panes without showing the dialog; false when it must not show (the user was told why).
    bool loadAdd();
    bool loadEdit(qint32 lngID);

    // Refreshes the open bulletin board windows after a post was stored, changed or deleted: the manager rebinds
    // and rebuilds its list, the viewer rebinds (it redraws at its next pass).
    static void updateBBS();

    // Closes the dialog when the bulletin board is switched off.
    void formRefresh() override;
    // Escape and the close box: unload without storing.
    void reject() override;

private:
    enum SaveResult { Saved = 6, NothingSaved = 7, StayOpen = 2 };

    void cmdAdd_Click();
    void cmdResetAdd_Click();
    void cmdResetEdit_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdDelete_Click();
    SaveResult savePostChanges(bool bolAsk);
    void enablePostApply();
    void loadDisplayForGroups();
    void setPostChangeable(bool changeable);

    qint32 lngPostID = -1;
    qint32 m_lngCreatorID = -1;
    bool mbFromChanged = false;
    bool mbUntilChanged = false;
    bool mbGroupChanged = false;
    bool mbMessageChanged = false;
    bool mbSubjectChanged = false;

    PostPane m_add;
    PostPane m_edit;
    QPushButton* cmdCancelAdd;
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdOK;
    QPushButton* cmdCancelEdit;
    QPushButton* cmdApply;
};
