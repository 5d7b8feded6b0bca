# Starts PulseAudio with a null speaker and a sine-wave microphone in a runtime
# directory of its own; stop_pulse ends it. Sourced by scripts/test and scripts/run.
start_pulse() {
  pulse_dir=$(mktemp -d)
  export XDG_RUNTIME_DIR=$pulse_dir
  pulseaudio --daemonize=no --exit-idle-time=-1 -n \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=nullsink" \
    --load="module-sine-source source_name=fakemic" \
    </dev/null >"$pulse_dir/pulse.log" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 50); do
    [ -S "$pulse_dir/pulse/native" ] && break
    sleep 0.1
  done
}

stop_pulse() {
  [ -n "${pulse_pid:-}" ] && kill "$pulse_pid" 2>/dev/null || true
  wait "${pulse_pid:-}" 2>/dev/null || true
  [ -n "${pulse_dir:-}" ] && rm -rf "$pulse_dir"
}
