#pragma once

#include "messages/mymessagelist.h"
#include "toolkit/widgets/formwindow.h"

#include <QWidget>
#include <optional>
#include <vector>

class ListGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QPushButton;

// The row commands of the main window's Messages pop-up menu, run on the list's selected row.
enum class MessageListCommand { Open, Delete, Reply, Forward };

// My Messages: the current user's notes, phone messages and vacation requests received and own bulletin posts in
// one list, each kind in its colour and unread ones bold, sorted by one column; the selected message is opened,
// deleted, answered or passed on. There is one, in the main window's MDI area.
class frmMyMessages : public QWidget, public FormWindow {
    Q_OBJECT
    Q_PROPERTY(qint32 lngFormTop MEMBER lngFormTop)
    Q_PROPERTY(qint32 lngFormLeft MEMBER lngFormLeft)
public:
    explicit frmMyMessages(QWidget* parent = nullptr);

    // Shows the one list: a new one goes into the MDI area, an open one comes forward.
    static frmMyMessages* formShow(QMdiArea* mdiArea);
    // The loaded list, or nullptr.
    static frmMyMessages* instance();
    // Rebuilds the list when it is shown; for the windows that change a listed message.
    static void refreshIfVisible();
    // A command of the main window's Messages pop-up menu, on the loaded list.
    static void listCommand(MessageListCommand command);

    void cmdOpen_Click();
    void cmdDelete_Click();
    void cmdReply_Click();
    void cmdForward_Click();
    // Rebuilds the list from the shared recordsets, keeping the selected message wherever the sort puts it and
    // the top row while it exists.
    void formRefreshMessages();
    // Unless minimised: the footer and colour keys from the preferences, a rebuild, and the place remembered.
    void formRefresh() override;
    // Clears the selection and rebuilds.
    void unselectItem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reBindMessages();
    void buildMessageList();
    void sizeMessageGrid();
    void colorMessageRows();
    void setColorKeys();
    const MessageListRow* selectedMessage() const;
    bool reselectMessage(MessageKind kind, qint32 lngID);
    void selectMessageRow(int row);
    void restoreMessageRow(int row);
    void sortChanged();
    void grdMessages_MouseDown(Qt::MouseButton button, int row, const QPoint& globalPosition);
    bool grdMessages_KeyDown(int key);
    void answerNote(bool reply);
    void formUnload() override;

    int lngSelectedRow = 0;
    QString strMessageSort;
    qint32 lngFormTop = 0;
    qint32 lngFormLeft = 0;
    MessageList m_list;                 // as the last rebind read it
    std::vector<MessageListRow> m_rows; // the listed messages; grid row i is m_rows[i - 1]

    QListWidget* lstDisplay;
    QComboBox* cboSortBy;
    QComboBox* cboOrder;
    QLineEdit* txtTotalNotes;
    QLineEdit* txtTotalPM;
    QLineEdit* txtTotalVR;
    QLineEdit* txtTotalBBSPosts;
    ListGrid* grdMessages;
    QWidget* pctButtons;
    QLineEdit* txtColorKeyNote;
    QLineEdit* txtColorKeyPM;
    QLineEdit* txtColorKeyVR;
    QLineEdit* txtColorKeyBBS;
    QLabel* lblDeleteAge;
    QPushButton* cmdDelete;
    QPushButton* cmdOpen;
    QPushButton* cmdClose;
    QPushButton* cmdForward;
    QPushButton* cmdReply;
};
