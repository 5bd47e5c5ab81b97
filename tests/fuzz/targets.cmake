# The fuzz targets: each is tests/fuzz/<name>.cpp with its corpus in corpus/<name> and the inputs
# that once found a fault in regressions/<name>.
set(SCATTER2D_FUZZ_TARGETS session_fuzzer script_fuzzer template_fuzzer number_fuzzer
                           real_encoding_fuzzer)
