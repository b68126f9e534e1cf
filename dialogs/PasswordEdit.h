#pragma once
// The password field of the operation-lock dialogs: at most 4 characters,
// upper-cased as typed, centred, masked (unless its dialog shows it in
// clear) and with the input method off. It hands out the 4 bytes that go on the wire and clears itself when
// asked, so that a password does not stay in the window after use.

#include "widgets/Component.h"

#include <QLineEdit>

#include <array>

class PasswordEdit : public QLineEdit {
public:
    static constexpr int Length = 4;
    // The characters in the system's ANSI code page, zero bytes after the
    // last one, and a terminating zero.
    using Bytes = std::array<char, Length + 1>;

    explicit PasswordEdit(QWidget* parent = nullptr);

    // The text as the processor takes it; the caller wipes it after use.
    Bytes PasswordBytes() const;
    // Overwrites a byte buffer that held a password.
    static void Wipe(Bytes& bytes);
    // Sets the text, focuses the field and selects all of it.
    void SetTextSelected(const QString& text);

    // Runs before the field handles a key; a handler that sets Key to 0
    // keeps the key from the field.
    KeyEvent OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
