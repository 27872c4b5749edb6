#pragma once

struct ProfileSeries;

// The sample arrays of calculations that have ended, kept for new ones: a
// new calculator would otherwise allocate its five arrays and fill them with
// zeros before the sampling writes every entry, which costs a third as much
// as the whole calculation. Each thread keeps a few sets, each as long as it
// was (the next move is often as long); arrays borrowed on one thread may be
// returned on another.

// Gives series the arrays of an ended calculation, where one is kept. Their
// entries are stale until the sampling writes them; a calculation that fails
// must Forget them.
void BorrowSampleArrays(ProfileSeries &series);

// Keeps the arrays of a series whose calculation has ended, where there is
// room, and leaves the series empty; otherwise the series keeps them.
void ReturnSampleArrays(ProfileSeries &series);

// Empties the arrays (keeping their memory), for a calculation that failed
// before its sampling wrote them.
void ForgetSamples(ProfileSeries &series);
