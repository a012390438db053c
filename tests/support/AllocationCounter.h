#pragma once
// Counts every global operator new of the test program, so a test can show that
// a steady frame allocates nothing. Including this header and calling
// AllocationCount() links the replaced allocator into the test executable.
namespace testing_support {
long AllocationCount();
}
