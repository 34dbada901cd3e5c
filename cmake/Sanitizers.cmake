# KURVEL_SANITIZE: everything built with AddressSanitizer and UndefinedBehaviorSanitizer, and every
# test that ctest runs in this build gets the run-time options that the mixed allocators need.
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

# The module's own operator new takes memory from the SDK allocator (malloc underneath), and Qt's
# operator delete frees widgets made there; the reverse happens too (memory that libstdc++'s new
# made is released through the module's delete, that is free). Both ends are malloc and free, so
# the pairs are sound, but ASan would report each as an alloc-dealloc mismatch.
set(KURVEL_ASAN_OPTIONS "alloc_dealloc_mismatch=0:detect_stack_use_after_return=1")
set(KURVEL_LSAN_OPTIONS "suppressions=${PROJECT_SOURCE_DIR}/scripts/sanitizers/lsan.supp:print_suppressions=0")
set(KURVEL_UBSAN_OPTIONS "print_stacktrace=1:halt_on_error=1")
# ctest reads this before it runs (or lists) any test; options already set in the environment
# come after ours, so they win. On a real X display Qt would load Mesa's GL driver, which leaks
# and is unloaded before LeakSanitizer reports, so that no suppression can name it; no window of
# ours needs GL.
file(WRITE ${CMAKE_BINARY_DIR}/SanitizerOptions.cmake
"set(ENV{ASAN_OPTIONS} \"${KURVEL_ASAN_OPTIONS}:\$ENV{ASAN_OPTIONS}\")
set(ENV{LSAN_OPTIONS} \"${KURVEL_LSAN_OPTIONS}:\$ENV{LSAN_OPTIONS}\")
set(ENV{UBSAN_OPTIONS} \"${KURVEL_UBSAN_OPTIONS}:\$ENV{UBSAN_OPTIONS}\")
set(ENV{QT_XCB_GL_INTEGRATION} none)
")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
             TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/SanitizerOptions.cmake)

# The vptr check makes moc's code in the module carry its own weak copies of Qt's type_info
# objects, which the module would then export; the module's interface must stay what it is.
function(kurvel_sanitizer_module_options)
  if(TARGET Kurvel)
    target_compile_options(Kurvel PRIVATE -fno-sanitize=vptr)
  endif()
endfunction()
if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.19)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL kurvel_sanitizer_module_options)
else()
  message(WARNING "CMake older than 3.19: the module's exports differ in the sanitizer build")
endif()
