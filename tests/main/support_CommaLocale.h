#pragma once
// A German locale, whose decimal point is a comma, for the C library while
// the object lives: what a user's desktop set in German hands the program.
// The locale is generated into a folder of the tests' own when the machine
// has none installed.

#include <string>

class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Whether the C library now writes 1.5 as "1,5".
    bool Active() const { return FActive; }
    // Why not, when it is not.
    const std::string& Why() const { return FWhy; }

private:
    std::string FBefore;
    bool FActive = false;
    std::string FWhy;
};
