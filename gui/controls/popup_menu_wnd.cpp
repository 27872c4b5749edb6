/*
 * Runs a popup menu as a blocking call: Track lays out the items, sizes and shows the window, then
 * spins a nested event loop until the menu closes and returns the chosen command. Init empties the
 * list and makes the fonts, so it comes before items are added, and Track comes after them. While
 * the loop runs, mouse moves set hoverIndex, which both painting and button releases read. A
 * choice ends in Choose and a click outside in Dismiss; both set result before Close hides the
 * window and quits the loop.
 */
#include "controls/popup_menu_wnd.h"

#include "platform/dialog_font.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kTextLeft = 23;   // text starts right of an icon's place
// With a widest text of 100 pixels the menu is 142 wide: 23 before the text and 19 after it.
constexpr int kExtraWidth = 42; // widest text plus this is the menu's width
constexpr int kItemFillHeight = 18;

QFont MenuFont(const QString &face, int pointSize, QFont::Weight weight)
{
    QFont menuFont = InstalledFontOrDefault(face, pointSize);
    menuFont.setWeight(weight);
    return menuFont;
}

// Used for measuring only: the marker is drawn as an underline and takes no room, so "E&xit" is as
// wide as "Exit".
QString DisplayedText(const QString &text)
{
    QString shown = text;
    return shown.remove(QLatin1Char('&'));
}

} // namespace

CPopupMenuWnd::CPopupMenuWnd() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint)
{
    const QPalette palette = QApplication::palette();
    frameColor = palette.color(QPalette::WindowText);
    textColor = palette.color(QPalette::WindowText);
    backColor = palette.color(QPalette::Window);
    grayTextColor = palette.color(QPalette::Disabled, QPalette::WindowText);
    highlightTextColor = palette.color(QPalette::HighlightedText);
    highlightColor = palette.color(QPalette::Highlight);
    // Without tracking, moves arrive only while a button is down; hoverIndex would stay -1 and a
    // plain click would choose nothing.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPopupMenuWnd::~CPopupMenuWnd()
{
    if (loop)
        loop->quit();
}

// Replaces three of the six colours; highlight and grey text keep the palette colours set by the
// constructor.
void CPopupMenuWnd::UseBlueScheme()
{
    frameColor = QColor(255, 255, 0);
    textColor = QColor(255, 255, 255);
    backColor = QColor(0, 0, 200);
}

bool CPopupMenuWnd::Init()
{
    items.clear();
    // fontFace and pointSize are read here only, so a later change to them has no effect until
    // Init runs again.
    font = MenuFont(fontFace, pointSize, QFont::Normal);
    boldFont = MenuFont(fontFace, pointSize, QFont::Bold);
    return true;
}

bool CPopupMenuWnd::AddItem(int flags, const std::string &text, int commandId)
{
    // top and height stay 0 until Track lays the items out.
    MenuItem item;
    item.flags = flags;
    item.text = FromCp1252(text);
    item.commandId = commandId;
    items.push_back(item);
    return true;
}

bool CPopupMenuWnd::AddSeparator() { return AddItem(MenuItem::Separator, std::string(), 0); }

int CPopupMenuWnd::Track(int x, int y)
{
    const int bottom = LayOutMenuItems(items);
    int widest = 0;
    for (const MenuItem &item : items) {
        if (item.flags & MenuItem::Separator)
            continue;
        const QFontMetrics metrics(item.flags & MenuItem::Bold ? boldFont : font);
        widest = std::max(widest, metrics.horizontalAdvance(DisplayedText(item.text)));
    }
    menuWidth = widest + kExtraWidth;
    // Leaves two rows below the last item for the frame: one text item spans y = 3 to 20, which
    // gives a height of 22.
    const QSize size(menuWidth, bottom + 2);
    hoverIndex = -1;
    result = 0;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    setGeometry(QRect(PlaceMenu(QPoint(x, y), size, workArea), size));

    // Read before the window is shown: a button already down belongs to the click that opened the
    // menu, and its release must not choose or dismiss.
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    ignoreLeftUp = held & Qt::LeftButton;
    ignoreRightUp = held & Qt::RightButton;
    show();
    state = 2;
    // The menu's own loop: every window of the program keeps its events flowing.
    QEventLoop menuLoop;
    loop = &menuLoop;
    if (state == 2)
        menuLoop.exec();
    // menuLoop is about to go out of scope, so a later hide or Close must not find a pointer to
    // it.
    loop = nullptr;
    return result;
}

void CPopupMenuWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(frameColor);
    painter.setBrush(backColor);
    // Fills the whole window as well as framing it, which the opaque paint attribute requires; a
    // one-pixel pen draws one pixel beyond the rectangle's size, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem &item = items[i];
        if (item.flags & MenuItem::Separator) {
            painter.setPen(frameColor);
            painter.drawLine(0, item.top + 2, menuWidth - 1, item.top + 2);
            continue;
        }
        const bool highlighted = static_cast<int>(i) == hoverIndex;
        // The fill is 18 rows for a 17-row item, so its last row lies on the next item's top line;
        // painting in list order lets the next text item cover it again.
        painter.fillRect(QRect(3, item.top, menuWidth - 5, kItemFillHeight),
                         highlighted ? highlightColor : backColor);
        const QFont &itemFont = item.flags & MenuItem::Bold ? boldFont : font;
        painter.setFont(itemFont);
        painter.setPen(highlighted ? highlightTextColor
                                   : (item.flags & MenuItem::Gray ? grayTextColor : textColor));
        // Centres the text in 17 rows: a font 13 high starts 2 below top, and one 20 high starts 1
        // above it.
        const int textTop = item.top + (17 - QFontMetrics(itemFont).height()) / 2;
        painter.drawText(QRect(kTextLeft, textTop, 1000, 1000),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip,
                         item.text);
    }
}

void CPopupMenuWnd::mouseMoveEvent(QMouseEvent *event)
{
    const int hit = HitTestMenu(items, event->position().toPoint(), size());
    if (hit != hoverIndex) {
        hoverIndex = hit;
        update();
    }
}

// A press inside does nothing yet; the choice is made on release.
void CPopupMenuWnd::mousePressEvent(QMouseEvent *event)
{
    if (!IsInsideMenu(event->position().toPoint(), size()))
        Dismiss();
}

void CPopupMenuWnd::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        ReleaseOrChoose(event->position().toPoint(), ignoreLeftUp);
    else if (event->button() == Qt::RightButton)
        ReleaseOrChoose(event->position().toPoint(), ignoreRightUp);
}

void CPopupMenuWnd::ReleaseOrChoose(const QPoint &position, bool &ignoreRelease)
{
    // The button that was held when the menu opened: its release is not a click.
    if (ignoreRelease) {
        // Skips one release only; the next one of the same button counts as a click.
        ignoreRelease = false;
        return;
    }
    if (!IsInsideMenu(position, size())) {
        Dismiss();
        return;
    }
    // Takes the item from the last mouse move, not from position. An item with command 0 leaves
    // the menu open, since 0 is what Track returns for a dismissal.
    if (hoverIndex >= 0 && items[static_cast<std::size_t>(hoverIndex)].commandId != 0)
        Choose(hoverIndex);
}

void CPopupMenuWnd::keyPressEvent(QKeyEvent *event)
{
    // Keys such as the arrows produce no text, and front() needs at least one character.
    const QString typed = event->text();
    if (typed.isEmpty())
        return;
    const int index = FindMnemonic(items, typed.front());
    if (index >= 0)
        Choose(index);
}

void CPopupMenuWnd::hideEvent(QHideEvent *event)
{
    // A click outside closes a popup before it reaches it: that dismisses.
    QWidget::hideEvent(event);
    // state is still 2 only when the hide did not come from Close; result then keeps the 0 that
    // Track gave it.
    if (state == 2) {
        state = 0;
        if (loop)
            loop->quit();
    }
}

void CPopupMenuWnd::Choose(int index)
{
    result = items[static_cast<std::size_t>(index)].commandId;
    Close();
}

void CPopupMenuWnd::Dismiss()
{
    hoverIndex = -1;
    result = 0;
    Close();
}

// state is cleared before hide(), because hide() runs hideEvent at once and that would otherwise
// take this for a dismissal from outside.
void CPopupMenuWnd::Close()
{
    state = 0;
    hide();
    if (loop)
        loop->quit();
}
