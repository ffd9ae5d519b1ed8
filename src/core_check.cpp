// The shared library that links the whole core layer against Qt Core alone (see
// CMakeLists.txt). It adds nothing of its own.
