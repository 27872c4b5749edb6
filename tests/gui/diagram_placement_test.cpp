#include "diagram/diagram_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}
QT_END_NAMESPACE

namespace {

// The windows as the program opens them at 96 dpi under a window manager
// that adds a 1-pixel border and a 24-pixel title bar.
constexpr QSize kFrame(2, 25);
constexpr QPoint kClientInFrame(1, 24);
constexpr int kMainClientWidth = 581;
constexpr int kMainClientHeightWanted = 825; // the whole Mode 1 table
constexpr int kRoomKeptFreeOfTheMainWindow = 48;
constexpr QSize kDiagramClient(672, 515);
constexpr QSize kDiagramMinimumClient(536, 257);
// CALC, the mode selection and the result cells in the main window's client area.
const QRect kKeptInClient(161, 11, 412, 495);

QSize MainFrameSize(const QRect &available)
{
    const int clientHeight =
        std::min(kMainClientHeightWanted, available.height() - kRoomKeptFreeOfTheMainWindow);
    return QSize(kMainClientWidth, clientHeight) + kFrame;
}

// The main window centred on the screen, where it first opens.
WindowPairRequest CentredRequest(const QRect &available, bool mainMayMove = true)
{
    const QSize main = MainFrameSize(available);
    const QPoint centred = available.topLeft() + QPoint((available.width() - main.width()) / 2,
                                                        (available.height() - main.height()) / 2);
    return {QRect(centred, main),
            mainMayMove,
            kDiagramClient + kFrame,
            kDiagramMinimumClient + kFrame,
            kKeptInClient.translated(kClientInFrame),
            available};
}

QRect KeptOnScreen(const WindowPair &pair)
{
    return kKeptInClient.translated(kClientInFrame + pair.mainFrame.topLeft());
}

bool Inside(const QRect &frame, const QRect &available) { return available.contains(frame); }

// Screens on which both windows fit side by side or one above the other: the
// diagram never covers the main window and keeps its first size.
TEST(WindowPairPlacement, BothFitOnCommonScreens)
{
    const struct Case {
        QRect available;
        bool sideBySide;
    } cases[] = {
        {QRect(0, 0, 1366, 768), true},    {QRect(0, 0, 1400, 1000), true},
        {QRect(0, 0, 1400, 1500), true},   {QRect(0, 0, 1600, 1200), true},
        {QRect(0, 0, 1280, 720), true},    {QRect(0, 0, 1920, 1080), true},
        {QRect(0, 0, 2560, 1440), true},   {QRect(0, 0, 3840, 2160), true},
        {QRect(64, 24, 1302, 744), true},  // panels along the left and top edges
        {QRect(1920, 0, 1366, 768), true}, // the second of two screens
        {QRect(0, 0, 1080, 1920), false},  // upright
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.available.width()) + "x" +
                     std::to_string(c.available.height()) + "+" + std::to_string(c.available.x()));
        const WindowPairRequest request = CentredRequest(c.available);
        const WindowPair pair = PlaceWindowPair(request);
        EXPECT_TRUE(Inside(pair.mainFrame, c.available));
        EXPECT_TRUE(Inside(pair.diagramFrame, c.available));
        EXPECT_FALSE(pair.mainFrame.intersects(pair.diagramFrame));
        EXPECT_EQ(pair.mainFrame.size(), request.mainFrame.size());
        EXPECT_EQ(pair.diagramFrame.size(), request.diagramFrame);
        if (c.sideBySide) {
            EXPECT_EQ(pair.diagramFrame.left(), pair.mainFrame.right() + 1);
            EXPECT_EQ(pair.diagramFrame.top(), pair.mainFrame.top());
        } else {
            EXPECT_EQ(pair.diagramFrame.top(), pair.mainFrame.bottom() + 1);
            EXPECT_EQ(pair.diagramFrame.left(), pair.mainFrame.left());
        }
    }
}

// Where the diagram already fits beside the main window, neither moves more
// than it must; where it does not, the pair is centred across the screen.
TEST(WindowPairPlacement, TheMainWindowMovesOnlyWhenThePairNeedsIt)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize diagram(700, 500);
    const struct Case {
        const char *name;
        QRect mainFrame;
        QRect expectedMain;
        QPoint expectedDiagram;
    } cases[] = {
        {"right, top edges level", QRect(100, 100, 600, 500), QRect(100, 100, 600, 500),
         QPoint(700, 100)},
        {"right, moved up to stay whole", QRect(100, 700, 600, 300), QRect(100, 700, 600, 300),
         QPoint(700, 580)},
        // 620 + 600 + 700 = 1920: the diagram's right edge on the screen's.
        {"right, an exact fit", QRect(620, 700, 600, 300), QRect(620, 700, 600, 300),
         QPoint(1220, 580)},
        {"below, left edges level", QRect(1000, 50, 600, 500), QRect(1000, 50, 600, 500),
         QPoint(1000, 550)},
        {"below, moved left to stay whole", QRect(1300, 50, 600, 500), QRect(1300, 50, 600, 500),
         QPoint(1220, 550)},
        {"neither: the pair side by side, centred", QRect(1000, 500, 600, 500),
         QRect(310, 500, 600, 500), QPoint(910, 500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPair pair =
            PlaceWindowPair({c.mainFrame, true, diagram, QSize(400, 300), QRect(), screen});
        EXPECT_EQ(pair.mainFrame, c.expectedMain);
        EXPECT_EQ(pair.diagramFrame, QRect(c.expectedDiagram, diagram));
    }
}

// Screens too small for both: CALC, the mode selection and the results stay
// visible, the diagram as large as the room beside them allows.
TEST(WindowPairPlacement, OnASmallScreenTheResultsStayVisible)
{
    const struct Case {
        const char *name;
        QRect available;
        bool mainMayMove;
    } cases[] = {
        {"1024 x 768", QRect(0, 0, 1024, 768), true},
        {"1152 x 864", QRect(0, 0, 1152, 864), true},
        {"1366 x 768, the main window moved by the user", QRect(0, 0, 1366, 768), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPairRequest request = CentredRequest(c.available, c.mainMayMove);
        const WindowPair pair = PlaceWindowPair(request);
        if (!c.mainMayMove) {
            EXPECT_EQ(pair.mainFrame, request.mainFrame);
        }
        EXPECT_TRUE(Inside(pair.mainFrame, c.available));
        EXPECT_TRUE(Inside(pair.diagramFrame, c.available));
        EXPECT_FALSE(pair.diagramFrame.intersects(KeptOnScreen(pair)));
        EXPECT_TRUE(pair.diagramFrame.size().expandedTo(request.diagramMinimum) ==
                    pair.diagramFrame.size());
        EXPECT_TRUE(pair.diagramFrame.size().boundedTo(request.diagramFrame) ==
                    pair.diagramFrame.size());
    }
}

// No room beside the kept part even for the smallest diagram: both on the
// screen, the diagram covering no more of that part than the smallest one in
// any corner of the screen would beside the main window as it stands.
TEST(WindowPairPlacement, OnATinyScreenTheSmallestDiagramCoversLeast)
{
    const QRect screen(0, 0, 800, 600);
    const WindowPairRequest request = CentredRequest(screen);
    const WindowPair pair = PlaceWindowPair(request);
    EXPECT_TRUE(Inside(pair.mainFrame, screen));
    EXPECT_TRUE(Inside(pair.diagramFrame, screen));
    EXPECT_EQ(pair.diagramFrame.size().expandedTo(request.diagramMinimum),
              pair.diagramFrame.size());
    const QRect kept = KeptOnScreen(pair);
    const QRect covered = pair.diagramFrame.intersected(kept);
    // The main window where it stands, the diagram at a corner of the screen.
    const QRect keptAsItStands = request.keepVisible.translated(request.mainFrame.topLeft());
    for (const QPoint corner :
         {screen.topLeft(), screen.topRight() - QPoint(request.diagramMinimum.width() - 1, 0),
          screen.bottomLeft() - QPoint(0, request.diagramMinimum.height() - 1),
          screen.bottomRight() -
              QPoint(request.diagramMinimum.width() - 1, request.diagramMinimum.height() - 1)}) {
        const QRect atCorner(corner, request.diagramMinimum);
        const QRect coveredAtCorner = atCorner.intersected(keptAsItStands);
        EXPECT_LE(qint64(covered.width()) * covered.height(),
                  qint64(coveredAtCorner.width()) * coveredAtCorner.height());
    }
}

} // namespace
