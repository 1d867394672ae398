# The digits kz28 writes are exact because its arithmetic runs in the x87
# 80-bit long double, which GCC and mingw-w64 have on x86 (and clang on x86,
# which the fuzz build uses). MSVC's long double is a 64-bit double and
# other targets have none, so the last digits would differ: refuse early.
include(CheckCXXSourceCompiles)

# kz28_check_compiler(OK_VAR WHY_VAR): OK_VAR true when the C++ compiler fits;
# otherwise WHY_VAR holds the reason for the user.
function(kz28_check_compiler ok_var why_var)
  set(${ok_var} FALSE PARENT_SCOPE)
  if(NOT CMAKE_CXX_COMPILER_LOADED)
    set(${why_var} "kz28 is a C++ library: enable the CXX language before using it." PARENT_SCOPE)
    return()
  endif()
  set(needs "kz28 needs GCC or mingw-w64 (or clang) targeting x86, whose long double is the x87 80-bit format that makes its digits exact")
  if(MSVC OR CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
    set(${why_var} "${needs}; MSVC's long double is a 64-bit double." PARENT_SCOPE)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    set(${why_var} "${needs}; this compiler is ${CMAKE_CXX_COMPILER_ID}." PARENT_SCOPE)
    return()
  endif()
  # The format itself decides (it also catches -mlong-double-64 and non-x86
  # targets): 64 mantissa bits and the x87 range.
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles([[
    #include <cfloat>
    static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "not x87 extended precision");
    int main() { return 0; }
  ]] KZ28_X87_LONG_DOUBLE)
  if(NOT KZ28_X87_LONG_DOUBLE)
    set(${why_var} "${needs}; with this compiler and these flags long double is not the x87 format (target ${CMAKE_SYSTEM_PROCESSOR})." PARENT_SCOPE)
    return()
  endif()
  set(${ok_var} TRUE PARENT_SCOPE)
endfunction()
