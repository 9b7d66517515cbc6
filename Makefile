# Thin front of the CMake project.
BUILD ?= build
WINDOWS_BUILD ?= build-windows
JOBS  ?= 2
# No "Entering directory" lines from the makes that cmake starts.
MAKEFLAGS += --no-print-directory

.PHONY: build demo test fuzz bench deps windows clean

deps:
	@sh tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The build runs quietly before the demo: its output is shown only when it
# fails, so that the demo's own output comes first.
demo:
	@echo "Building (the build's output shows only if it fails)..."
	@log=$$(mktemp); \
	if $(MAKE) build >"$$log" 2>&1; then rm -f "$$log"; \
	else status=$$?; cat "$$log"; rm -f "$$log"; exit $$status; fi
	@PYX_USER_CWD="$(or $(PWD),$(CURDIR))" $(BUILD)/demo

# CTest names a skipped test but hides its output: the reasons follow its
# summary (tools/skip_reasons.py).
test: build
	cd $(BUILD) && { status=0; ctest --output-on-failure -j $(JOBS) -O Testing/Temporary/LastConsole.log || status=$$?; \
	  ./python2.7 $(CURDIR)/tools/skip_reasons.py Testing/Temporary/LastConsole.log Testing/Temporary/LastTest.log; \
	  exit $$status; }

# Both fuzzers on the normal build, a sanitizer build and valgrind; options
# through FUZZ_ARGS, e.g. make fuzz FUZZ_ARGS="--seed 7 --cases 100000".
fuzz: build
	FUZZ_ARGS="$(FUZZ_ARGS)" cmake --build $(BUILD) --target fuzz

# A benchmark, not a test: BENCH_ARGS="--quick" for a short run, "--readme"
# to write the table into bench/README.md.
bench: build
	cd $(BUILD) && PYX_BENCH_ARGS="$(BENCH_ARGS)" cmake --build . --target bench

# The two modules for the application's 32-bit Windows, cross compiled with
# mingw-w64: $(WINDOWS_BUILD)/python/pyx/..., and the release archive of the
# modules with their check kit beside it.
VERSION := $(shell cat VERSION)
$(WINDOWS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=windows/toolchain-i686-mingw.cmake

windows: deps $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@echo "windows: the modules in $(WINDOWS_BUILD)/python/pyx/, the release archive $(WINDOWS_BUILD)/pyx-quimbra-$(VERSION)-win32.zip"

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
