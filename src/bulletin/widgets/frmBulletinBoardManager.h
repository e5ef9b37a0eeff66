#pragma once

#include "bulletin/postlist.h"
#include "toolkit/widgets/formwindow.h"

#include <QWidget>
#include <vector>

class ListGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMdiArea;
class QMenu;
class QPushButton;

// The bulletin board manager: every post of the board, past, current and future, whoever wrote it and whatever
// group it is shown to, listed, sorted, coloured by its display period, edited through the post editor and
// deleted. For full administrators only: the right is asked when it opens and again before a delete, and a
// refresh pass closes it for a user who lost it. There is one manager, in the main window's MDI area.
class frmBulletinBoardManager : public QWidget, public FormWindow {
    Q_OBJECT
public:
    explicit frmBulletinBoardManager(QWidget* parent = nullptr);

    // Shows the one manager for a full administrator: a new one goes into the MDI area, an open one comes
    // forward. Anyone else is told and gets nothing.
    static frmBulletinBoardManager* formShow(QMdiArea* mdiArea);
    // The loaded manager, or nullptr.
    static frmBulletinBoardManager* instance();

    // Delete the selected post after confirmation (the button, the pop-up item "Delete..." and the Delete key).
    void cmdDelete_Click();
    // Open the selected post in the post editor (the button, the pop-up item "Edit...", a double click, Enter).
    void cmdOpen_Click();
    // Rebuilds the list, keeping the selected post wherever the sort puts it and the top row while it exists.
    void formRefreshMessages();
    // Reads the posts again.
    void reBind();
    // The refresh pass: closes when the bulletin board is off or the user is no full administrator any more;
    // otherwise sets the colour key and rebuilds.
    void formRefresh() override;
    // Clears the selection and rebuilds.
    void unselectItem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPostList();
    void sizePostGrid();
    void colorPostRows();
    void setColorKey();
    qint32 getSelectedPostID() const;
    bool reselectPost(qint32 lngID);
    void selectPostRow(int row);
    void sortChanged();
    void lstDisplay_ItemCheck();
    void grdMessages_MouseDown(Qt::MouseButton button, int row, const QPoint& globalPosition);
    bool grdMessages_KeyDown(int key);
    void formUnload() override;

    int lngSelectedRow = 0;
    QString strPostSort;
    std::vector<BulletinPost> m_posts;   // the posts as the last rebind read them, messages as stored
    std::vector<BulletinPost> m_reading; // the storage the next rebind reads into
    std::vector<PostListRow> m_rows;     // the listed posts, row i of the grid is m_rows[i - 1]

    QListWidget* lstDisplay;
    QComboBox* cboSortBy;
    QComboBox* cboOrder;
    ListGrid* grdMessages;
    QWidget* pctFooter;
    QLineEdit* txtColorKeyPast;
    QLineEdit* txtColorKeyCurrent;
    QLineEdit* txtColorKeyFuture;
    QPushButton* cmdDelete;
    QPushButton* cmdOpen;
    QPushButton* cmdClose;
    QMenu* mnuBBSManagerPUM;
};
