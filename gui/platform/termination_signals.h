#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// SIGTERM and SIGINT as a Qt signal of the event loop, so that the program
// ends through its destructors (which remove the automation socket's file)
// rather than on the spot. The handlers only write the signal's number into a
// pipe, which the loop reads, and end a read of an input file at once
// (InterruptFileReads), so that the loop gets to it. A second signal of the same kind, while the
// first has not ended the program, ends it at once as without the handlers. One object at a time;
// it restores the previous handlers when it goes.
class TerminationSignals : public QObject
{
    Q_OBJECT

  public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // The number of the signal that arrived, 0 while none has.
    int Received() const { return receivedSignal; }

  signals:
    void received(int signal);

  private:
    static void Handle(int signal);
    void ReadPipe();

    int pipeEnds[2] = {-1, -1};
    QSocketNotifier *notifier = nullptr;
    struct sigaction previousTerm {
    };
    struct sigaction previousInt {
    };
    int receivedSignal = 0;
};
