# Koltar2017 and EkspedonLib: set-up, build, run and test.
#   make run    install missing Debian packages, build, start the program
#   make test   the same set-up, then every test
#   make bench  the same set-up, then builds and runs the benchmarks
# JOBS=<n> sets the number of parallel compile and test jobs (default: the
# number of processors), e.g. `make test JOBS=2`.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

PACKAGES := build-essential cmake ninja-build ccache pkg-config \
  qt6-base-dev qt6-pdf-dev qt6-5compat-dev qt6-translations-l10n qt6-webengine-dev \
  libxml2-dev liblzma-dev libxslt1-dev libssl-dev libxmlsec1-dev libcurl4-openssl-dev \
  zlib1g-dev libsecret-1-dev libzip-dev libmimalloc-dev iso-codes \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-dejavu-core openssl xvfb xauth

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test bench clean

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE); \
	fi

# The program, the libraries, the tools and the tests; the benchmarks only
# with `make bench`.
build: configure
	SOURCE_DATE_EPOCH=1514764800 cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: starting under xvfb-run"; xvfb-run -a $(BUILD_DIR)/shell/koltar2017; \
	else $(BUILD_DIR)/shell/koltar2017; fi

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	SOURCE_DATE_EPOCH=1514764800 cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b" --benchmark_min_time=0.2; done

clean:
	rm -rf $(BUILD_DIR)
