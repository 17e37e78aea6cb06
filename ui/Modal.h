// The modal loop: runs a form while every other window of the thread is
// disabled, until its ModalResult is non-zero.
#pragma once

#include "ui/Form.h"

// Shows the form, handles messages until its ModalResult is non-zero and
// its close step lets it close (or until the application is told to
// terminate, which gives mrCancel), hides it and returns the result. Raises
// EInvalidOperation "Cannot make a visible window modal" when the form is
// visible, disabled or already modal.
TModalResult RunModal(TCustomForm& form);
