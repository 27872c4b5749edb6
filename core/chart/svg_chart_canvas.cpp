/*
 * Builds an SVG document as text from the chart's drawing calls. The constructor prepares the
 * header, each call appends one element, and Document joins the header, the elements and the
 * closing tag. Elements stay in call order, which matters because SVG paints later ones over
 * earlier ones. Texts arrive in Windows-1252 and are converted to the UTF-8 that the header
 * declares.
 */
#include "chart/svg_chart_canvas.h"

#include "chart/chart_colors.h"
#include "text/cp1252.h"

#include <utility>

namespace {

// Text and attribute values with the five characters XML reserves escaped.
std::string XmlEscaped(const std::string &text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // A single pass over the input, so the ampersands of inserted entities are not escaped again:
    // "a<b" becomes "a&lt;b".
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The centre of pixel x: a line through it lights exactly that pixel.
std::string PixelCentre(int x) { return std::to_string(x) + ".5"; }

} // namespace

SvgChartCanvas::SvgChartCanvas(int width, int height, std::string fontFamily, int fontPixelSize,
                               TextMeasure measure)
    : fontFamily(std::move(fontFamily)), fontPixelSize(fontPixelSize), measure(std::move(measure))
{
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
             w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
}

void SvgChartCanvas::FillRect(const ChartRect &rect, std::uint32_t color)
{
    elements += "<rect x=\"" + std::to_string(rect.left) + "\" y=\"" + std::to_string(rect.top) +
                "\" width=\"" + std::to_string(rect.width) + "\" height=\"" +
                std::to_string(rect.height) + "\" fill=\"" + ColorHexText(color) + "\"/>\n";
}

void SvgChartCanvas::DrawPolyline(const std::vector<ChartPoint> &points, std::uint32_t color,
                                  int width)
{
    // Square caps extend half the pen width past each end. A 1-wide horizontal line from 10 to 20
    // runs from 10.5 to 20.5 and with its caps covers 10 to 21, which is pixels 10 to 20 with both
    // ends included.
    elements += "<polyline fill=\"none\" stroke=\"" + ColorHexText(color) + "\" stroke-width=\"" +
                std::to_string(width) +
                "\" stroke-linecap=\"square\" stroke-linejoin=\"miter\" points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Separates the pairs without a leading blank; an empty list leaves an empty points
        // attribute.
        if (i > 0)
            elements += ' ';
        elements += PixelCentre(points[i].x) + "," + PixelCentre(points[i].y);
    }
    elements += "\"/>\n";
}

void SvgChartCanvas::DrawText(ChartPoint baselineLeft, const std::string &text, std::uint32_t color)
{
    // Preserving space keeps the leading and repeated blanks of texts such as the curve names,
    // which SVG would otherwise collapse. The font family is escaped but not converted, so it must
    // already be UTF-8.
    elements += "<text x=\"" + std::to_string(baselineLeft.x) + "\" y=\"" +
                std::to_string(baselineLeft.y) + "\" fill=\"" + ColorHexText(color) +
                "\" font-family=\"" + XmlEscaped(fontFamily) + "\" font-size=\"" +
                std::to_string(fontPixelSize) + "px\" xml:space=\"preserve\">" +
                XmlEscaped(Cp1252ToUtf8(text)) + "</text>\n";
}

// Nothing is rendered here, so the extents come from the supplied function; label boxes fit only
// as well as its font matches the one named in the document.
ChartTextExtent SvgChartCanvas::MeasureText(const std::string &text) const { return measure(text); }

// Builds a fresh string and leaves the elements in place, so drawing can go on and a later call
// returns the longer document.
std::string SvgChartCanvas::Document() const { return header + elements + "</svg>\n"; }
