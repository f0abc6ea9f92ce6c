# Boost.Odeint, header-only: Debian's libboost-dev, whose headers are the same
# for every platform. Defines the target Odeint::odeint.
find_path(ODEINT_INCLUDE_DIR boost/numeric/odeint.hpp)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Odeint REQUIRED_VARS ODEINT_INCLUDE_DIR)
if(Odeint_FOUND AND NOT TARGET Odeint::odeint)
  add_library(Odeint::odeint INTERFACE IMPORTED)
  set_target_properties(Odeint::odeint PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ODEINT_INCLUDE_DIR})
endif()
