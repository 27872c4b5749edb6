#pragma once

#include <QPixmap>
#include <QPushButton>

#include <vector>

// The pixels of the dotted focus rectangle on the outline of rect (both
// edges inside): every other one, starting at the top-left corner.
std::vector<QPoint> DottedOutline(const QRect &rect);

// The "3-D light" line of the raised border: the palette's midlight, but
// never darker than the face, or the button would look etched.
QColor ThreeDLightColor(const QPalette &palette);

// A push button that paints itself in the classic way: a face in the button
// colour, a raised three-dimensional border that turns into a single shadow
// line while pressed, a black frame and a dotted focus rectangle while it has
// the focus, and an icon centred on the whole button (embossed grey when
// disabled), moved one pixel right and down while pressed.
class CIconButton : public QPushButton
{
    Q_OBJECT

  public:
    explicit CIconButton(QWidget *parent = nullptr);

    // The icons by resource number; 0, or a number that names no icon, gives
    // none. The idle icon, where given, shows while the button is not pressed.
    // Both return 0 and repaint the button. Icons by number are drawn in the
    // window's device pixels, again when it moves to a screen of another
    // ratio; pixmaps show at their own device pixel ratio.
    int AssignIcons(int activeIconId, int idleIconId);
    int AssignIconHandles(const QPixmap &activeIcon, const QPixmap &idleIcon);

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    virtual void DrawBackground(QPainter &painter, const QRect &area);

  private:
    void DrawBorder(QPainter &painter, const QRect &area, bool pressed);
    void DrawIcon(QPainter &painter, bool pressed, bool disabled);
    void DrawCaption(QPainter &painter, bool pressed, bool disabled);
    void DrawFocusRect(QPainter &painter, const QRect &rect);

    QColor faceColorActive;
    QColor textColorActive;
    QColor faceColorIdle;
    QColor textColorIdle;
    QPixmap activeIcon;
    QPixmap idleIcon;
    // The resource numbers of icons assigned by number, else 0.
    int activeIconId = 0;
    int idleIconId = 0;
};
