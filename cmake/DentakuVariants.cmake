# The core computes on the x87 80-bit extended format: on the hardware where
# long double is that format, in software (PortableExtended) elsewhere or when
# DENTAKU_PORTABLE_EXTENDED is ON. Where the hardware computes, the core, the
# replay tool and their tests are built a second time on the software format
# beside it, so that both are tested side by side.
#
# DENTAKU_VARIANTS lists the builds: "main" (the build's own format; targets
# without suffix) and, on the x87, "portable" (targets suffixed "_portable").
include(CheckCXXSourceCompiles)
check_cxx_source_compiles(
  "#include <cfloat>\nstatic_assert(LDBL_MANT_DIG == 64);\nint main() { return 0; }"
  DENTAKU_HAVE_X87_EXTENDED)

set(DENTAKU_VARIANTS main)
if(DENTAKU_HAVE_X87_EXTENDED AND NOT DENTAKU_PORTABLE_EXTENDED)
  list(APPEND DENTAKU_VARIANTS portable)
endif()

# Sets `suffix` to the target-name suffix of `variant`.
macro(dentaku_variant_suffix variant)
  if("${variant}" STREQUAL "main")
    set(suffix "")
  else()
    set(suffix "_${variant}")
  endif()
endmacro()

# True when `variant` computes on the software format.
function(dentaku_variant_is_portable variant out)
  if("${variant}" STREQUAL "portable" OR DENTAKU_PORTABLE_EXTENDED OR NOT DENTAKU_HAVE_X87_EXTENDED)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
