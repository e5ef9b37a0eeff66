/*
 * Runs the bulletin post editor, a modal dialog with two panes built the same way: the Add pane
 * writes a new post and the Edit pane loads, changes or deletes an existing one by id. formOpenAdd
 * and formOpenEdit build a dialog that deletes itself on unload, prepare one pane through loadAdd
 * or loadEdit, and run it through openModal only when that preparation succeeds. Each user change
 * to an Edit field sets its own flag and enables Apply, and savePostChanges stores only the
 * flagged fields. After any store or delete, updateBBS makes the open manager and viewer read the
 * posts again.
 */
#include "bulletin/widgets/frmBulletinBoardAddEdit.h"

#include "bulletin/postrights.h"
#include "bulletin/postupdate.h"
#include "bulletin/widgets/frmBulletinBoard.h"
#include "bulletin/widgets/frmBulletinBoardManager.h"
#include "db/formtests.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "posting/postboard.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/refreshrequest.h"
#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/datebox.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"
#include "util/trap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Appended to each failure message; its two leading spaces separate it from the sentence before.
const QString kTryAgain =
    QStringLiteral("  Please try again.  If the problem persists, please contact your Network Administrator.");

// A row of the pane's buttons at its right edge, below its fields.
void addButtonRow(const PostPane& pane, int row, const QList<QPushButton*>& buttons) {
    // The stretch before the buttons pushes them to the right, and the row spans both grid columns
    // of the pane.
    auto* line = new QHBoxLayout;
    line->setSpacing(twips(105));
    line->addStretch();
    for (QPushButton* button : buttons) {
        button->setMinimumSize(twipsSize(1095, 315));
        // Without this, Enter in a field of the pane would press one of these buttons.
        button->setAutoDefault(false);
        line->addWidget(button);
    }
    pane.layout->addLayout(line, row, 0, 1, 2);
}

// For example "a\r\nb" is shown as "a\nb"; stored text that already uses LF alone comes back
// unchanged.
QString shownText(const QString& stored) {
    // The boxes break lines with LF alone; stored texts may use CR LF.
    return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A stored date that does not parse shows as today instead of leaving the date box empty.
QDate dayOf(const QString& stored) {
    const auto day = datetext::parse(stored);
    return day ? day->date() : today();
}

// Runs a prepared editor to its end; a refresh pass may unload it meanwhile.
void openModal(frmBulletinBoardAddEdit* dialog) {
    // The dialog deletes itself on unload, and a refresh pass during exec (the bulletin board
    // being switched off, for example) may unload and delete it. The guard goes null in that case,
    // so the dialog is unloaded here only when it still exists and is still loaded.
    const QPointer<frmBulletinBoardAddEdit> guard = dialog;
    dialog->exec();
    if (guard && guard->isLoaded())
        guard->unloadForm();
}

} // namespace

frmBulletinBoardAddEdit::frmBulletinBoardAddEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FormWindow(this), m_add(makePostPane(this, "Add")), m_edit(makePostPane(this, "Edit")),
      cmdCancelAdd(makeButton(m_add.pane, "cmdCancelAdd", QStringLiteral("&Cancel"))),
      cmdAdd(makeButton(m_add.pane, "cmdAdd", QStringLiteral("&Post"))),
      cmdDelete(makeButton(m_edit.pane, "cmdDelete", QStringLiteral("&Delete"))),
      cmdOK(makeButton(m_edit.pane, "cmdOK", QStringLiteral("&OK"))),
      cmdCancelEdit(makeButton(m_edit.pane, "cmdCancelEdit", QStringLiteral("&Cancel"))),
      cmdApply(makeButton(m_edit.pane, "cmdApply", QStringLiteral("&Apply"))) {
    setObjectName(QStringLiteral("frmBulletinBoardAddEdit"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    addButtonRow(m_add, 8, {cmdCancelAdd, cmdAdd});
    addButtonRow(m_edit, 8, {cmdDelete});
    addButtonRow(m_edit, 9, {cmdOK, cmdCancelEdit, cmdApply});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Both panes start hidden and disabled; loadAdd or loadEdit shows and enables exactly one of
    // them. The From and On fields stay disabled because they only show who posted and when.
    for (const PostPane* pane : {&m_add, &m_edit}) {
        pane->pane->setMinimumWidth(twips(4575));
        pane->pane->hide();
        pane->pane->setEnabled(false);
        pane->txtFrom->setEnabled(false);
        pane->lblFrom->setEnabled(false);
        pane->txtOn->setEnabled(false);
        pane->lblOn->setEnabled(false);
        layout->addWidget(pane->pane);
    }
    // Later set again by cmdResetAdd_Click; setting them here means the dates are valid even
    // before that call.
    m_add.dtpDisplayFrom->setDate(today());
    m_add.dtpDisplayUntil->setDate(today());

    connect(cmdCancelAdd, &QPushButton::clicked, this, &frmBulletinBoardAddEdit::reject);
    connect(cmdAdd, &QPushButton::clicked, this, &frmBulletinBoardAddEdit::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmBulletinBoardAddEdit::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmBulletinBoardAddEdit::cmdOK_Click);
    connect(cmdCancelEdit, &QPushButton::clicked, this, &frmBulletinBoardAddEdit::reject);
    connect(cmdApply, &QPushButton::clicked, this, &frmBulletinBoardAddEdit::cmdApply_Click);
    // Each change of a field marks it for the next save.
    const auto marks = [this](bool& flag) {
        // The flag is a member captured by reference, so it lives as long as the dialog that owns
        // the connection. Only the Edit pane is wired; the Add pane stores every field, so it
        // keeps no flags.
        return [this, &flag] {
            flag = true;
            enablePostApply();
        };
    };
    connect(m_edit.dtpDisplayFrom, &QDateEdit::dateChanged, this, marks(mbFromChanged));
    connect(m_edit.dtpDisplayUntil, &QDateEdit::dateChanged, this, marks(mbUntilChanged));
    // activated, unlike currentIndexChanged, fires only on a user choice, so chooseGroup in
    // cmdResetEdit_Click does not mark the group as changed.
    connect(m_edit.cboDisplayFor, &QComboBox::activated, this, marks(mbGroupChanged));
    connect(m_edit.txtMessage, &MultiLineTextBox::textChanged, this, marks(mbMessageChanged));
    connect(m_edit.txtSubject, &QLineEdit::textChanged, this, marks(mbSubjectChanged));

    // The groups are loaded after loadForm so that both panes' lists are filled before loadAdd or
    // loadEdit chooses a group.
    loadForm();
    loadDisplayForGroups();
}

void frmBulletinBoardAddEdit::formOpenAdd(QWidget* parent) {
    auto* dialog = new frmBulletinBoardAddEdit(parent);
    dialog->setDeleteOnUnload(true);
    // On refusal the user has already been told why, and the unload deletes the dialog.
    if (dialog->loadAdd())
        openModal(dialog);
    else
        dialog->unloadForm();
}

void frmBulletinBoardAddEdit::formOpenEdit(qint32 lngID, QWidget* parent) {
    auto* dialog = new frmBulletinBoardAddEdit(parent);
    dialog->setDeleteOnUnload(true);
    if (dialog->loadEdit(lngID))
        openModal(dialog);
    else
        dialog->unloadForm();
}

bool frmBulletinBoardAddEdit::loadAdd() {
    // A refusal here returns before anything is shown, so formOpenAdd never opens the dialog.
    if (!mayPostBulletin()) {
        msgBox(QStringLiteral("You do not have permission to post to the Bulletin Board."), BoxButtons::OK,
               BoxIcon::Exclamation);
        return false;
    }
    setWindowTitle(QStringLiteral("Post Bulletin Board Message"));
    m_add.pane->setEnabled(true);
    m_add.pane->show();
    cmdResetAdd_Click();
    return true;
}

bool frmBulletinBoardAddEdit::loadEdit(qint32 lngID) {
    setWindowTitle(QStringLiteral("Edit Bulletin Board Post"));
    m_edit.pane->setEnabled(true);
    m_edit.pane->show();
    lngPostID = lngID;
    cmdResetEdit_Click();
    // cmdResetEdit_Click unloads the dialog when the post is not found, so isLoaded reports
    // whether the load worked.
    return isLoaded();
}

void frmBulletinBoardAddEdit::loadDisplayForGroups() {
    const QList<PostGroup> groups = globalGroups();
    m_add.fillGroups(groups);
    m_edit.fillGroups(groups);
}

void frmBulletinBoardAddEdit::cmdResetAdd_Click() {
    m_add.dtpDisplayFrom->setDate(today());
    m_add.dtpDisplayUntil->setDate(today());
    m_add.txtMessage->setText(QString());
    m_add.txtFrom->setText(gobjMyPreferences.strDefaultUser);
    m_add.txtOn->setText(datetext::dateTime(now()));
}

void frmBulletinBoardAddEdit::cmdAdd_Click() {
    // The right is asked again here: the setting or the user's level may have changed since the dialog opened.
    if (!mayPostBulletin()) {
        msgBox(QStringLiteral("You do not have permission to post to the Bulletin Board."), BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    }
    if (!m_add.checkInput())
        return;
    // The dates are passed as stored date text, not as QDate values.
    const bool stored =
        postBulletin(datetext::date(m_add.dtpDisplayFrom->date()), datetext::date(m_add.dtpDisplayUntil->date()),
                     m_add.groupID(), m_add.txtSubject->text(), m_add.txtMessage->text());
    if (!stored) {
        msgBox(QStringLiteral("The post could not be added to the Bulletin Board.") + kTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    }
    msgBox(QStringLiteral("The post has been added to the Bulletin Board."), BoxButtons::OK, BoxIcon::Information);
    // The editor is refreshed together with every other form before it unloads itself with the
    // Accepted result.
    updateBBS();
    refreshPass().formRefreshAll(false);
    unloadForm(QDialog::Accepted);
}

void frmBulletinBoardAddEdit::cmdResetEdit_Click() {
    // This also serves as the Edit pane's reset: it reloads every field from storage. It runs
    // again after each Apply.
    const std::optional<BulletinPost> post = findBulletinPost(lngPostID);
    if (!post) {
        msgBox(QStringLiteral("Could not open selected Bulletin Board post."), BoxButtons::OK, BoxIcon::Critical);
        unloadForm();
        return;
    }
    // Kept so that saving and deleting can ask again whether this user may change the post.
    m_lngCreatorID = post->lngCreatorID;
    m_edit.dtpDisplayFrom->setDate(dayOf(post->strDisplayFrom));
    m_edit.dtpDisplayUntil->setDate(dayOf(post->strDisplayUntil));
    m_edit.txtMessage->setText(shownText(post->strMessage));
    m_edit.txtSubject->setText(post->strSubject);
    m_edit.txtFrom->setText(getUserNameFromDB(post->lngCreatorID));
    m_edit.txtOn->setText(post->strCreatedOn);
    m_edit.chooseGroup(post->lngGroupID);
    // The rights come from the post's creator, so the same post can open editable for one user and
    // read-only for another.
    setPostChangeable(mayChangeBulletinPost(post->lngCreatorID));
    // Filling the fields raised their change events; the load itself is no change.
    mbFromChanged = mbUntilChanged = mbGroupChanged = mbMessageChanged = mbSubjectChanged = false;
    cmdApply->setEnabled(false);
}

void frmBulletinBoardAddEdit::setPostChangeable(bool changeable) {
    // A post the user may not change can still be read whole: its texts stay scrollable and selectable.
    for (QWidget* field : {static_cast<QWidget*>(m_edit.dtpDisplayFrom), static_cast<QWidget*>(m_edit.dtpDisplayUntil),
                           static_cast<QWidget*>(m_edit.cboDisplayFor), static_cast<QWidget*>(cmdDelete)})
        field->setEnabled(changeable);
    m_edit.txtSubject->setReadOnly(!changeable);
    m_edit.txtMessage->setReadOnly(!changeable);
    for (QLabel* label :
         {m_edit.lblDisplayFrom, m_edit.lblDisplayUntil, m_edit.lblDisplayFor, m_edit.lblSubject, m_edit.lblMessage})
        label->setEnabled(changeable);
}

// An enabled Apply button is the editor's only record that something is unsaved; savePostChanges
// reads it back.
void frmBulletinBoardAddEdit::enablePostApply() {
    cmdApply->setEnabled(true);
}

// With bolAsk the user chooses first: Yes saves, No returns NothingSaved so OK closes without
// storing, and Cancel or a closed box returns StayOpen. A refused right, invalid input or a failed
// update also returns StayOpen and keeps the changes on screen.
frmBulletinBoardAddEdit::SaveResult frmBulletinBoardAddEdit::savePostChanges(bool bolAsk) {
    if (!cmdApply->isEnabled())
        return NothingSaved;
    if (bolAsk) {
        const BoxResult answer =
            msgBox(QStringLiteral("Do you want to save the changes made to this Bulletin Board entry?"),
                   BoxButtons::YesNoCancel);
        if (answer == BoxResult::No)
            return NothingSaved;
        if (answer != BoxResult::Yes)
            return StayOpen;
    }
    if (!mayChangeBulletinPost(m_lngCreatorID)) {
        msgBox(QStringLiteral("You do not have permission to change this Bulletin Board post."), BoxButtons::OK,
               BoxIcon::Exclamation);
        return StayOpen;
    }
    if (!m_edit.checkInput())
        return StayOpen;
    // Only fields whose flag is set are filled in; for example, a post with only its subject
    // edited sends just the subject.
    PostChanges changes;
    if (mbFromChanged)
        changes.displayFrom = m_edit.dtpDisplayFrom->date();
    if (mbUntilChanged)
        changes.displayUntil = m_edit.dtpDisplayUntil->date();
    if (mbGroupChanged)
        changes.groupID = m_edit.groupID();
    if (mbMessageChanged)
        changes.message = m_edit.txtMessage->text();
    if (mbSubjectChanged)
        changes.subject = m_edit.txtSubject->text();
    if (!updateBulletinPost(lngPostID, changes)) {
        msgBox(QStringLiteral("The bulletin board post could not be updated.") + kTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return StayOpen;
    }
    cmdApply->setEnabled(false);
    // updateBBS and the refresh pass can unload and delete this dialog (formRefresh closes it when
    // the bulletin board is off), so it is touched afterwards only through this guard.
    const QPointer<frmBulletinBoardAddEdit> self = this;
    updateBBS();
    refreshPass().formRefreshAll(false);
    // Apply keeps the dialog open, so the fields and flags are read again from storage; OK unloads
    // right after, so no reload is needed.
    if (!bolAsk && self && isLoaded())
        cmdResetEdit_Click();
    return Saved;
}

void frmBulletinBoardAddEdit::cmdApply_Click() {
    savePostChanges(false);
}

void frmBulletinBoardAddEdit::cmdOK_Click() {
    // NothingSaved closes too: the user answered No, or there was nothing to save.
    if (savePostChanges(true) != StayOpen)
        unloadForm(QDialog::Accepted);
}

// The rights check runs before the question, so a user without the right is never asked to
// confirm.
void frmBulletinBoardAddEdit::cmdDelete_Click() {
    if (!mayChangeBulletinPost(m_lngCreatorID)) {
        msgBox(QStringLiteral("You do not have permission to change this Bulletin Board post."), BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    }
    if (msgBox(QStringLiteral("Are you sure you want to delete this Bulletin Board post?"), BoxButtons::YesNo,
               BoxIcon::Question) != BoxResult::Yes)
        return;
    if (!deleteBulletinPost(lngPostID)) {
        msgBox(QStringLiteral("Could not delete bulletin board post.") + kTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return;
    }
    // Unlike a save, no full refresh pass runs here; only the bulletin board windows are updated.
    updateBBS();
    unloadForm(QDialog::Accepted);
}

void frmBulletinBoardAddEdit::updateBBS() {
    // trapped wraps the update, so an error in another window's refresh reaches trapped's own
    // handling instead of the caller. The manager rebuilds its list through formRefreshMessages,
    // which reads the posts again; the viewer only rebinds and redraws at its next pass.
    trapped("frmBulletinBoardAddEdit::updateBBS", [] {
        if (isFormVisible(QStringLiteral("frmBulletinBoardManager")))
            if (frmBulletinBoardManager* manager = frmBulletinBoardManager::instance()) {
                manager->reBind();
                manager->formRefreshMessages();
            }
        if (isFormVisible(QStringLiteral("frmBulletinBoard")))
            if (frmBulletinBoard* viewer = frmBulletinBoard::instance())
                viewer->reBind();
    });
}

void frmBulletinBoardAddEdit::formRefresh() {
    // Unsaved changes are not offered for saving here.
    if (!gobjDBAdmin.mbBBS)
        formClose();
}

// Routed through unloadForm so that Escape and the close box unload and delete the dialog, just as
// Cancel does.
void frmBulletinBoardAddEdit::reject() {
    unloadForm(QDialog::Rejected);
}
