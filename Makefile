# Thin front of the CMake project.
BUILD ?= build
WINDOWS_BUILD ?= build-windows
JOBS  ?= 2
# No "Entering directory" lines from the makes that cmake starts.
MAKEFLAGS += --no-print-directory

.PHONY: build demo test fuzz fuzz-confirm bench deps windows clean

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

# A confirming run of about ten minutes on two idle cores: every further kind
# of case on both fuzzers and both builds, the slow kinds in bounded runs of
# their own, then the imports fuzzer and the interpreter's flags; FUZZ_ARGS
# adds to each (e.g. --seed 7; MAKEFLAGS emptied, or the inner make would
# hand the command line's FUZZ_ARGS on in place of each part's). Fails when
# any part found something.
FUZZ_CONFIRM = \
  "--only catalogue --kinds all --kind-cases gc=600,depth=6000 --cases 150000 --sanitizer-cases 10000 --valgrind-cases 200" \
  "--only window --kinds all --kind-cases gc=30,depth=1000 --cases 20000 --sanitizer-cases 2000 --valgrind-cases 50" \
  "--only imports --kinds all --imports-cases 300" \
  "--only flags --kinds all --flags-cases 1000"
fuzz-confirm: build
	@status=0; for part in $(FUZZ_CONFIRM); do \
	  MAKEFLAGS= FUZZ_ARGS="$$part $(FUZZ_ARGS)" cmake --build $(BUILD) --target fuzz || status=1; \
	done; exit $$status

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
