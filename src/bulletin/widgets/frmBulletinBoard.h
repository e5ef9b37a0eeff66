#pragma once

#include "bulletin/postrotation.h"
#include "toolkit/widgets/formwindow.h"

#include <QWidget>

class MultiLineTextBox;
class QLabel;
class QMdiArea;
class QPushButton;
class QTimer;

// The bulletin board viewer: a small window in the main window's MDI area that shows the posts meant for the
// current user today, one at a time, and moves on to the next one every few seconds. The user pauses the
// rotation, steps back and forth, and opens the post editor for a new post. There is one viewer; closing it
// unloads and deletes it and clears the check mark of the menu item that shows it open.
class frmBulletinBoard : public QWidget, public FormWindow {
    Q_OBJECT
    Q_PROPERTY(qint32 lngFormTop MEMBER lngFormTop)
    Q_PROPERTY(qint32 lngFormLeft MEMBER lngFormLeft)
public:
    explicit frmBulletinBoard(QWidget* parent = nullptr);

    // Shows the one viewer: a new one goes into the MDI area at the bottom right of the area's visible part; an
    // open one is brought forward.
    static frmBulletinBoard* formShow(QMdiArea* mdiArea);
    // The loaded viewer, or nullptr.
    static frmBulletinBoard* instance();

    // Reads the posts again and keeps the shown post current when it is still among them; enables "&Post" by
    // the posting right. Does not redraw.
    void reBind();
    // The refresh pass: closes when the bulletin board is off; otherwise takes a changed rotation interval and,
    // unless minimised, rebinds and redraws.
    void formRefresh() override;

    // The window's last top and left in twips, as the last refresh pass found them (for the saved layout).
    qint32 lngFormTop = 0;
    qint32 lngFormLeft = 0;

private:
    void showCurrentPost();
    void restartScrollTimer();
    void takeScrollInterval();
    void cmdPost_Click();
    void cmdPlayPause_Click();
    void cmdLeft_Click();
    void cmdRight_Click();
    void tmrBBS_Timer();
    void formUnload() override;

    PostRotation m_rotation;
    MultiLineTextBox* txtMessage;
    QPushButton* cmdPost;
    QPushButton* cmdPlayPause;
    QLabel* lblMessage;
    QPushButton* cmdLeft;
    QPushButton* cmdRight;
    QTimer* tmrBBS;
};
