# Velmorant: set-up, build, run and test. Every target first installs what is missing
# (tools/install.sh). Builds live under build/<preset> (see CMakePresets.json).
#   make play    build the desktop game and open it (ARGS="--seed 7" passes flags)
#   make test    build desktop, sanitizer and web builds and run every test, stage by stage
#   make web     build the web build and serve it on 127.0.0.1
#   make bench   build the desktop build and run every benchmark
#   make bench-web  the release web build's load time on a throttled link
#   make bench-peer the physics of a boxes scene against Godot 3's (when godot3-server is installed)
#   make package-web  the portal package: one zip of the release web build, its size checked
#   make check-maths the engine's elementary functions against the C library over every float
#   make fuzz    every parser of outside input under libFuzzer (FUZZ_SECONDS=600 each)
#   make lint    clang-tidy over the code; make format-check / make format: the C++ formatting
# JOBS=N sets build parallelism (all cores by default). CI=true turns warnings into errors.

SHELL := /bin/bash
JOBS ?= $(shell nproc)
WERROR := $(if $(filter true,$(CI)),ON,OFF)
APP := build/desktop/app/velmorant
ARGS ?=

# configure and build one preset: $(call build,PRESET,TARGETS); keeps going past a failed file
# so that one run reports every error.
define build
cmake --preset $(1) -DVELMORANT_WERROR=$(WERROR) >/dev/null
cmake --build --preset $(1) -j $(JOBS) $(if $(2),--target $(2)) -- -k 0
endef

define ctest
ctest --preset $(1) -j $(JOBS)
endef

# a stage whose script comes from elsewhere in the tree: fail with "missing" until it exists
define require
@test -e $(1) || { echo "missing: $(1)"; exit 1; }
endef

.PHONY: help install install-web play test web bench bench-web bench-peer package-web check-maths fuzz clean format format-check lint layering-check \
  desktop-build desktop-tests asan-build asan-tests tsan-tests web-build web-tests release-build release-test web-release-build web-size window-test browser-test

help:
	@sed -n '3,13p' Makefile | sed 's/^# \{0,1\}//'

install:
	@tools/install.sh

install-web:
	@tools/install.sh --web build/web

play: install
	@$(call build,desktop,velmorant)
	$(APP) $(ARGS)

test:
	@tools/run-stages.sh \
	  "install" "tools/install.sh --web build/web" \
	  "layering check" "$(MAKE) --no-print-directory layering-check" \
	  "format check" "$(MAKE) --no-print-directory format-check" \
	  "desktop build" "$(MAKE) --no-print-directory desktop-build" \
	  "desktop unit tests" "$(MAKE) --no-print-directory desktop-tests" \
	  "asan build" "$(MAKE) --no-print-directory asan-build" \
	  "asan unit tests" "$(MAKE) --no-print-directory asan-tests" \
	  "tsan thread tests" "$(MAKE) --no-print-directory tsan-tests" \
	  "web build" "$(MAKE) --no-print-directory web-build" \
	  "web unit tests" "$(MAKE) --no-print-directory web-tests" \
	  "release build" "$(MAKE) --no-print-directory release-build" \
	  "web release build" "$(MAKE) --no-print-directory web-release-build" \
	  "web size check" "$(MAKE) --no-print-directory web-size" \
	  "release checks" "$(MAKE) --no-print-directory release-test" \
	  "desktop window test" "$(MAKE) --no-print-directory window-test" \
	  "browser test" "$(MAKE) --no-print-directory browser-test"

# the program and the files stamped with its version (build.json, service-worker.js)
WEB_APP := velmorant velmorant_web_stamp

web: install-web
	@$(call build,web,$(WEB_APP))
	node tools/serve.mjs build/web/app

bench: install
	@$(call build,desktop,)
	@benches=$$(find build/desktop/bench -maxdepth 1 -type f -executable -name 'bench_*' 2>/dev/null | sort); \
	if [ -z "$$benches" ]; then echo "make bench: no bench_* programs in build/desktop/bench"; exit 1; fi; \
	for b in $$benches; do echo "== $$b"; $$b || exit 1; done

# the boxes scene's physics on our engine and on Godot 3 (godot3-server), in turns on one core,
# and the ratio of their medians (PAIRS=15 runs each; PEER_ARGS="--friction 1" for our side)
bench-peer: install
	@$(call build,desktop,peer_boxes)
	tools/bench-peer.sh build/desktop/bench/peer_boxes -- $(PEER_ARGS)

# the engine's elementary functions (engine/core/Elementary.h) against the C library's double
# functions rounded, over all 2^32 floats (pairs for pow, atan2, fmod, hypot): minutes
check-maths: install
	@$(call build,desktop,check_maths)
	build/desktop/bench/check_maths --threads $(JOBS)

# the release web build's load time on a throttled link (10 Mbit/s, 40 ms), in headless Chromium
bench-web: install-web
	@$(call build,web-release,$(WEB_APP))
	node bench/web/load-time.mjs build/web-release/app

# the portal package of the release web build: build/velmorant-web.zip, relative paths only,
# its size printed and checked against 1,000,000 bytes (tools/package-web.mjs, docs/WEB.md)
package-web: install-web
	@$(call build,web-release,$(WEB_APP))
	node tools/package-web.mjs build/web-release/app build/velmorant-web.zip

# every parser of outside input under libFuzzer with the sanitizers, FUZZ_SECONDS each (default 600)
fuzz: install
	tools/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build

# clang-format (.clang-format) over every tracked C++ file: `format` rewrites them, `format-check`
# lists the files that are not formatted and fails (both refuse an unfenced EM_JS first).
format:
	@tools/format.sh --fix

format-check:
	@tools/format.sh --check

# clang-tidy (.clang-tidy) over the code of every layer, from the desktop build's compile
# commands; fails on any finding.
LINT_DIRS := app|content|engine|game|input|kit|sdk|services
lint: install
	@cmake --preset desktop -DVELMORANT_WERROR=$(WERROR) >/dev/null
	run-clang-tidy -p build/desktop -j $(JOBS) -quiet '^$(CURDIR)/($(LINT_DIRS))/'

# --- stages of `make test` (each assumes tools/install.sh has run) ---

layering-check:
	python3 tools/check-layering.py

desktop-build:
	$(call build,desktop,)

desktop-tests:
	$(call ctest,desktop)

asan-build:
	$(call build,asan,)

asan-tests:
	$(call ctest,asan)

# the thread sanitizer over the tests of code that starts threads (one small program)
tsan-tests:
	$(call build,tsan,thread_tests)
	$(call ctest,tsan)

web-build:
	$(call build,web,)

web-tests:
	$(call ctest,web)

# the desktop release program only (no tests, no developer tools, no simulated ads)
release-build:
	$(call build,release,velmorant)

release-test:
	tools/test-release.sh build/release/app/velmorant $(if $(wildcard build/web-release/app/velmorant.wasm),build/web-release/app)

web-release-build:
	$(call build,web-release,$(WEB_APP))

# the release web build's download, brotli-compressed, against its budget of 1 MB, and its
# portal zip (build/velmorant-web.zip) against its budget of 1,000,000 bytes
web-size:
	node tools/check-web-size.mjs build/web-release/app
	node tools/package-web.mjs build/web-release/app build/velmorant-web.zip

window-test:
	$(call require,tools/test-desktop.sh)
	tools/test-desktop.sh $(APP)

browser-test:
	$(call require,web/tests/run.mjs)
	node web/tests/run.mjs build/web
