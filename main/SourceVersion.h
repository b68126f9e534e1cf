#pragma once
// The version of the commit the program is built from, as its Debian package
// carries it ("3.0+git20261215073804.303.ae0284365cab"); the build writes it
// (cmake/SourceStamp.cmake).

extern const char SourceVersion[];
