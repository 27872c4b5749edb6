#pragma once

#include "platform/tooltip/tooltip_balloon.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

// The tooltip kit: a plain text per control, shown in a balloon near the
// mouse after it has rested InitialDelayMs over the control, for at most
// AutoPopDelayMs; any click or key press hides it. No balloon is shown while
// a menu is open.
class CPPToolTip : public QObject
{
    Q_OBJECT

  public:
    static constexpr int InitialDelayMs = 500;
    static constexpr int AutoPopDelayMs = 5000;

    explicit CPPToolTip(QWidget *parent);

    void AddTool(QWidget *control, const QString &text);
    // The text shown from now on for a control added before.
    void UpdateTipText(QWidget *control, const QString &text);
    bool IsShown() const { return balloon.isVisible(); }
    QString ShownText() const { return balloon.Text(); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void Show();
    void Hide();

    QHash<QObject *, QString> texts;
    QPointer<QWidget> hovered;
    QTimer restTimer;
    QTimer popTimer;
    ToolTipBalloon balloon;
};
