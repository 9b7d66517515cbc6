# Thin front of the CMake project.
BUILD ?= build
JOBS  ?= 2
# No "Entering directory" lines from the makes that cmake starts.
MAKEFLAGS += --no-print-directory

.PHONY: build demo test deps clean

deps:
	@sh tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	@PYX_USER_CWD="$(or $(PWD),$(CURDIR))" $(BUILD)/demo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
