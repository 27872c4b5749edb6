#pragma once

#include "controls/popup_menu_geometry.h"

#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QWidget>

#include <string>
#include <vector>

// The program's own popup menu: a borderless window of text items and
// separators in colours of the caller's choosing. Track opens it, follows the
// mouse with a highlight and returns the command of the item clicked, or 0 when
// the menu was dismissed by a click outside it. Lives for one use.
class CPopupMenuWnd : public QWidget
{
    Q_OBJECT

  public:
    CPopupMenuWnd();
    ~CPopupMenuWnd() override;

    // Yellow frame and separators, white text on RGB(0, 0, 200); before Init.
    void UseBlueScheme();
    // Removes all items and makes the fonts from the current settings.
    bool Init();
    // text is Windows-1252; "&" marks the mnemonic.
    bool AddItem(int flags, const std::string &text, int commandId);
    bool AddSeparator();
    // Opens the menu with its top-left corner at the screen position and
    // returns when it has closed: the chosen command, or 0.
    int Track(int x, int y);

    const std::vector<MenuItem> &Items() const { return items; }
    int HoverIndex() const { return hoverIndex; }

    QString fontFace = QStringLiteral("MS Sans Serif");
    int pointSize = 8;
    QColor frameColor;
    QColor backColor;
    QColor textColor;
    QColor grayTextColor;
    QColor highlightTextColor;
    QColor highlightColor;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    void ReleaseOrChoose(const QPoint &position, bool &ignoreRelease);
    void Choose(int index);
    void Dismiss();
    void Close();

    std::vector<MenuItem> items;
    int state = 0; // 2 while the menu window is open and holds the mouse
    int menuWidth = 0;
    int hoverIndex = -1;
    int result = 0;
    bool ignoreRightUp = false;
    bool ignoreLeftUp = false;
    QFont font;
    QFont boldFont;
    QEventLoop *loop = nullptr;
};
