#pragma once

// The current form interface: which form the user has in front of him.
//
// The recalculation calculates the queued items of the shown form first. The engine never looks for that form
// through the windows or the program's globals; the product environment that owns it tells it (see
// zfsCalcServices::SetShownForm), and the environment answers with what it was given here:
//   - The shell implements `zfdShownForm` (its frame knows the active form window) and hands it to
//     zfdProductEnvironment::SetShownForm. The environment keeps the pointer without owning it; give it null before
//     the object goes.
//   - Without one, and so in the engine's tests, the environment answers the current form of the active form set of
//     the product context's active return.
//   - The engine asks each time it reorders its queue, so an answer must be cheap; it must not calculate, show
//     anything or change a form.

class zfsForm;

class zfdShownForm {
public:
    virtual ~zfdShownForm() = default;

    // Null when no form is shown.
    virtual const zfsForm* GetShownForm() const = 0;
};
