#pragma once

#include <QString>

// The folder in which the user last chose a file to open or save, kept in the
// user's settings (QSettings) from one start to the next, so that every file
// dialog of the program starts there.
class RecentFolder
{
  public:
    // The folder used last; empty when none was used yet.
    QString Folder() const;
    // fileName inside the folder used last; fileName alone when none was.
    QString PathIn(const QString &fileName) const;
    // Keeps the folder of a file the user chose.
    void Remember(const QString &chosenFile);
};
