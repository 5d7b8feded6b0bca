# The demo class's servers, on loopback only: nginx with Debian's RTMP module, and the
# local room (signalling, the operator's web services and the meeting server's
# addresses). Sourced by scripts/run, and by the test that plays the demo through.
#
# start_demo_room BUILD DIR starts both from the programs built in BUILD, with their
# files in DIR, and appends their process ids to the caller's array `pids` (the room's
# also to DIR/room.pid). The client's settings are then in DIR/client.conf; the page of
# nginx that lists the streams and their clients is named in DIR/stat.url.
#
# The room gives the floor to whoever taps "举手" (its autoMic setting): a demo has no
# one to answer a raised hand, and without the floor no camera is shown.

demo_free_port() {
  local port
  for port in $(seq "$1" $(($1 + 200))); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return 0; fi
  done
  return 1
}

start_demo_room() { # build dir
  local build=$1 dir=$2 rtmp_port stat_port
  rtmp_port=$(demo_free_port 19350) || return 1
  stat_port=$(demo_free_port 18350) || return 1
  cat >"$dir/nginx.conf" <<CONF
load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;
daemon off;
pid $dir/nginx.pid;
error_log $dir/nginx-error.log;
events { worker_connections 256; }
rtmp {
  server {
    listen 127.0.0.1:$rtmp_port;
    chunk_size 4096;
    application live { live on; record off; }
  }
}
http {
  access_log off;
  client_body_temp_path $dir/body;
  proxy_temp_path $dir/proxy;
  fastcgi_temp_path $dir/fastcgi;
  uwsgi_temp_path $dir/uwsgi;
  scgi_temp_path $dir/scgi;
  server {
    listen 127.0.0.1:$stat_port;
    location /stat { rtmp_stat all; }
  }
}
CONF
  nginx -p "$dir" -e "$dir/nginx-error.log" -c "$dir/nginx.conf" &
  pids+=($!)
  echo "http://127.0.0.1:$stat_port/stat" >"$dir/stat.url"

  "$build/tools/room/vantorix-room" --auto-mic --client-settings "$dir/client.conf" \
    >"$dir/room.out" &
  pids+=($!)
  echo "${pids[-1]}" >"$dir/room.pid"
  for _ in $(seq 100); do
    grep -q 'ws=' "$dir/room.out" 2>/dev/null && break
    sleep 0.1
  done
  if ! grep -q 'ws=' "$dir/room.out"; then
    echo "the local room did not start." >&2
    return 1
  fi
  echo "rtmp=rtmp://127.0.0.1:$rtmp_port/live" >>"$dir/client.conf"
  # Both participants run on this machine: neither takes its one camera from the other.
  echo "capture=synthetic" >>"$dir/client.conf"
}
