#pragma once

#include "dib/dib.h"

#include <QFrame>
#include <QImage>

#include <string>

// Where a W x H image goes inside the inner area (the client area less one
// pixel on every side): at its own size and centred when it is smaller in
// both directions, else scaled to fit with its aspect ratio kept and centred
// across the other direction.
QRect ComputeDibPlacement(std::uint32_t imageWidth, std::uint32_t imageHeight, const QRect &inner);

// A picture control showing one bitmap file fitted into it, on light grey;
// only the grey while it holds no (drawable) image.
class CDibPicture : public QFrame
{
    Q_OBJECT

  public:
    explicit CDibPicture(QWidget *parent = nullptr);

    // Loads the file; false, showing grey, when it is no regular file (a FIFO
    // there is not waited on), cannot be read, is no bitmap or holds an image
    // too large to decode (CDib::kMaxDecodedBytes). Nothing is reported to
    // the user.
    bool LoadImageFile(const std::string &path);

    const CDib &Dib() const { return dib; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    CDib dib;
    QImage image; // the decoded bitmap; null when it cannot be drawn
};
