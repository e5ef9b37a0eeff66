#pragma once

#include "toolkit/widgets/formwindow.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// The splash at start-up and the About view of the Help menu: one frameless box that shows the product, its
// version, the database and whether the client is online.
class frmSplash : public QDialog, public FormWindow {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // Shows the splash when the Splash preference is on; it closes itself after the database's splash
    // duration (A61, at most its upper bound; 3 seconds when unset).
    void displaySplash();
    // Shows the About view with its OK and System Information buttons; turns a showing splash into it.
    void displayAbout();
    // There is no System Information program here: tells that it is unavailable.
    void StartSysInfo();

    // Closes the About view; a showing splash stays until its own timer closes it.
    void formClose() override;

    bool isSplashMode() const { return m_splashMode; }
    // The close delay that displaySplash uses, in milliseconds.
    static int splashDelayMs();

protected:
    void formUnload() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillWindow();
    void showStatus(const QString& text, const QColor& colour);
    void updateSplashStatus();
    void showWithoutBlocking();

    QLabel* m_logo;
    QLabel* m_version;
    QLabel* m_rights;
    QLabel* m_status;
    QLabel* m_dbName;
    QLabel* m_dbID;
    QPushButton* m_sysInfo;
    QPushButton* m_ok;
    QTimer* m_tmrStatus;
    QTimer* m_tmrClose;
    bool m_splashMode = false;
};

// The one instance of the run, created by the program's start; nullptr before.
extern frmSplash* gfrmSplash;
