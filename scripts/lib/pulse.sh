# Starts PulseAudio with a null speaker and a sine-wave microphone in a runtime
# directory of its own; stop_pulse ends it. Sourced by scripts/test, and by hand before
# running a test or benchmark that records or plays sound.
#
# The microphone is a 440 Hz tone played into a null sink of its own, whose monitor is
# offered as the source "fakemic". PulseAudio's module-sine-source is not used: it makes
# its sound in fixed blocks of two seconds whatever latency a recorder asks for, so every
# client (parec as well as Qt) got the microphone in two-second bursts, where a real
# microphone delivers in the short periods its client asks for. The loopback into a
# drain keeps the tone's sink at 20 ms blocks, so a recorder that connects gets its first
# sound at once instead of after the rest of a long block.
start_pulse() {
  pulse_dir=$(mktemp -d)
  export XDG_RUNTIME_DIR=$pulse_dir
  pulseaudio --daemonize=no --exit-idle-time=-1 -n \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=nullsink" \
    --load="module-null-sink sink_name=micsink" \
    --load="module-sine sink=micsink frequency=440" \
    --load="module-remap-source master=micsink.monitor source_name=fakemic source_properties=device.description=Sine_microphone" \
    --load="module-null-sink sink_name=micdrain" \
    --load="module-loopback source=micsink.monitor sink=micdrain latency_msec=20" \
    </dev/null >"$pulse_dir/pulse.log" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 50); do
    [ -S "$pulse_dir/pulse/native" ] && break
    sleep 0.1
  done
  pactl set-default-source fakemic >/dev/null 2>&1 || true
  pactl set-default-sink nullsink >/dev/null 2>&1 || true
}

stop_pulse() {
  [ -n "${pulse_pid:-}" ] && kill "$pulse_pid" 2>/dev/null || true
  wait "${pulse_pid:-}" 2>/dev/null || true
  [ -n "${pulse_dir:-}" ] && rm -rf "$pulse_dir"
}
