#pragma once

#include "chart/chart_canvas.h"

#include <cstdint>
#include <string>
#include <vector>

// A canvas that keeps what is drawn onto it, in order, for tests to look at.
// Texts are measured as CharWidth pixels a character, LineHeight high with
// Descent below the baseline.
class RecordedChartCanvas : public ChartCanvas
{
  public:
    static constexpr int CharWidth = 7;
    static constexpr int LineHeight = 14;
    static constexpr int Descent = 3;

    struct Fill {
        ChartRect rect;
        std::uint32_t color;
    };
    struct Line {
        std::vector<ChartPoint> points;
        std::uint32_t color;
        int width;
    };
    struct Text {
        ChartPoint baselineLeft;
        std::string text;
        std::uint32_t color;
        // The box the text takes by the measure.
        ChartRect Box() const
        {
            return {baselineLeft.x, baselineLeft.y + Descent - LineHeight,
                    CharWidth * static_cast<int>(text.size()), LineHeight};
        }
    };
    enum class Kind { Fill, Line, Text };

    void FillRect(const ChartRect &rect, std::uint32_t color) override
    {
        fills.push_back({rect, color});
        order.push_back(Kind::Fill);
    }
    void DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                      int width) override
    {
        lines.push_back({points, color, width});
        order.push_back(Kind::Line);
    }
    void DrawText(ChartPoint baselineLeft, const std::string &text, std::uint32_t color) override
    {
        texts.push_back({baselineLeft, text, color});
        order.push_back(Kind::Text);
    }
    ChartTextExtent MeasureText(const std::string &text) const override
    {
        return {CharWidth * static_cast<int>(text.size()), LineHeight, Descent};
    }

    std::vector<Fill> fills;
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<Kind> order;
};
