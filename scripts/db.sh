#!/usr/bin/env bash
# Private database servers on loopback, with their data in a folder of ours.
#   scripts/db.sh start <dir>      PostgreSQL 15 and MariaDB 10.11
#   scripts/db.sh start-pg <dir>   PostgreSQL only
#   scripts/db.sh stop <dir>       stops whichever of them runs in <dir>
#   scripts/db.sh status <dir>
# Ports: BV_TEST_PG_PORT (15432) and BV_TEST_MY_PORT (13306), below the kernel's range of outgoing ports
# (32768-60999), where a connection of the machine could hold one for a moment. PostgreSQL trusts local logins as
# "postgres", MariaDB's "root" has no password; both listen on 127.0.0.1 only.
# BV_DB_FAST=1 turns off flushing to disk (for throw-away test data).
# As root the servers run as the postgres and mysql users; as anyone else, as that user.
# Starting is idempotent, and a pid file or socket left by a killed server is cleaned.
set -euo pipefail

PG_BIN=/usr/lib/postgresql/15/bin
TIMEOUT=30

usage()
{
  echo "usage: scripts/db.sh start|start-pg|stop|status <dir>" >&2
  exit 2
}
[ $# -eq 2 ] || usage
cmd="$1"
mkdir -p "$2"
D="$(cd "$2" && pwd -P)"
PG_PORT="${BV_TEST_PG_PORT:-15432}"
MY_PORT="${BV_TEST_MY_PORT:-13306}"
# The variable a taken port's message names (scripts/run.sh starts the demo's server on BV_RUN_PG_PORT).
PG_PORT_VAR="${BV_DB_PG_PORT_VAR:-BV_TEST_PG_PORT}"

is_root() { [ "$(id -u)" -eq 0 ]; }
fail()
{
  echo "db.sh: $*" >&2
  exit 1
}

# Runs a command as the server's user when we are root.
as_user()
{
  local user="$1"
  shift
  if is_root; then
    runuser -u "$user" -- "$@"
  else
    "$@"
  fi
}

# The servers' users must reach their folders, and socket paths are short; otherwise the data goes to
# a folder under /tmp named after <dir>.
base_dir()
{
  local b="$D"
  if [ ${#b} -gt 80 ] ||
    { is_root && ! { runuser -u postgres -- test -x "$D" && runuser -u mysql -- test -x "$D"; } 2>/dev/null; }; then
    b="/tmp/bvdb-$(id -u)-$(printf '%s' "$D" | md5sum | cut -c1-12)"
    mkdir -p "$b"
    chmod 755 "$b"
    echo "$b" >"$D/location"
  fi
  echo "$b"
}
B="$(base_dir)"

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# A live process with this name that was started on this data folder.
owns()
{
  local pid="$1" name="$2" data="$3" args
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ] || return 1
  args="$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" || return 1
  [[ "$args" == *"$data"* ]]
}

log_tail()
{
  echo "---- last lines of $1" >&2
  tail -n 40 "$1" >&2 2>/dev/null || true
  echo "----" >&2
}

# ---------- PostgreSQL

P="$B/pg"
PG_DATA="$P/data"
PG_LOG="$P/postgres.log"

pg_pid() { head -n 1 "$PG_DATA/postmaster.pid" 2>/dev/null || true; }
pg_running() { owns "$(pg_pid)" postgres "$PG_DATA"; }
pg_answers() { "$PG_BIN/pg_isready" -q -h 127.0.0.1 -p "$PG_PORT" -t 2 >/dev/null 2>&1; }

pg_clean_stale()
{
  if ! pg_running; then
    rm -f "$PG_DATA/postmaster.pid" "$P"/.s.PGSQL.*
  fi
}

pg_start()
{
  mkdir -p "$P"
  is_root && chown postgres "$P"
  if [ ! -f "$P/initdb.done" ]; then
    rm -rf "$PG_DATA"
    (cd "$P" && as_user postgres "$PG_BIN/initdb" -D "$PG_DATA" -A trust -U postgres -E UTF8 --locale=C.UTF-8 \
      >"$P/initdb.log" 2>&1) || {
      log_tail "$P/initdb.log"
      fail "initdb failed in $PG_DATA"
    }
    touch "$P/initdb.done"
  fi

  if ! pg_running; then
    pg_clean_stale
    port_in_use "$PG_PORT" && fail "port $PG_PORT is taken by another program (set $PG_PORT_VAR)"
    local opts="-p $PG_PORT -k '$P' -c listen_addresses=127.0.0.1"
    [ "${BV_DB_FAST:-0}" = 1 ] && opts+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    (cd "$P" && as_user postgres "$PG_BIN/pg_ctl" -D "$PG_DATA" -l "$PG_LOG" -w -t "$TIMEOUT" -o "$opts" start \
      >/dev/null 9>&-) || {
      log_tail "$PG_LOG"
      # A port held by another socket (an outgoing connection's, or one in TIME-WAIT) accepts no connection
      # but cannot be bound either: only the server's log tells.
      tail -n 40 "$PG_LOG" 2>/dev/null | grep -q 'could not bind\|Address already in use' &&
        fail "port $PG_PORT is held by another socket (set $PG_PORT_VAR to a free port below 32768)"
      fail "PostgreSQL did not start in $PG_DATA on port $PG_PORT"
    }
  fi

  local waited=0
  until pg_answers; do
    if [ "$waited" -ge "$TIMEOUT" ] || ! pg_running; then
      log_tail "$PG_LOG"
      fail "PostgreSQL in $PG_DATA does not answer on 127.0.0.1:$PG_PORT"
    fi
    sleep 1
    waited=$((waited + 1))
  done
  echo "db.sh: PostgreSQL on 127.0.0.1:$PG_PORT ($PG_DATA)"
}

pg_stop()
{
  if pg_running; then
    (cd "$P" && as_user postgres "$PG_BIN/pg_ctl" -D "$PG_DATA" -m fast -w -t "$TIMEOUT" stop >/dev/null) ||
      (cd "$P" && as_user postgres "$PG_BIN/pg_ctl" -D "$PG_DATA" -m immediate -w stop >/dev/null) || true
    pg_running && fail "PostgreSQL in $PG_DATA does not stop"
    echo "db.sh: PostgreSQL stopped"
  fi
  pg_clean_stale
}

# ---------- MariaDB

M="$B/my"
MY_DATA="$M/data"
MY_SOCK="$M/sock"
MY_PIDFILE="$M/mariadbd.pid"
MY_LOG="$M/mariadbd.log"

my_pid() { cat "$MY_PIDFILE" 2>/dev/null || true; }
my_running() { owns "$(my_pid)" mariadbd "$MY_DATA"; }
my_answers()
{
  mariadb --no-defaults -uroot -h127.0.0.1 -P"$MY_PORT" --connect-timeout=2 -e 'select 1' >/dev/null 2>&1
}

my_clean_stale()
{
  if ! my_running; then
    rm -f "$MY_PIDFILE" "$MY_SOCK" "$MY_SOCK.lock"
  fi
}

my_start()
{
  mkdir -p "$M"
  is_root && chown mysql "$M"
  if [ ! -f "$M/install.done" ]; then
    rm -rf "$MY_DATA"
    local user_opt=()
    is_root && user_opt=(--user=mysql)
    (cd "$M" && mariadb-install-db --no-defaults "${user_opt[@]}" --datadir="$MY_DATA" \
      --auth-root-authentication-method=normal --skip-test-db >"$M/install.log" 2>&1) || {
      log_tail "$M/install.log"
      fail "mariadb-install-db failed in $MY_DATA"
    }
    touch "$M/install.done"
  fi

  if ! my_running; then
    my_clean_stale
    port_in_use "$MY_PORT" && fail "port $MY_PORT is taken by another program (set BV_TEST_MY_PORT)"
    local server=(mariadbd --no-defaults --datadir="$MY_DATA" --socket="$MY_SOCK" --port="$MY_PORT"
      --bind-address=127.0.0.1 --pid-file="$MY_PIDFILE" --log-error="$MY_LOG"
      --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci)
    [ "${BV_DB_FAST:-0}" = 1 ] && server+=(--innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 --sync-binlog=0)
    is_root && server=(runuser -u mysql -- "${server[@]}")
    (cd "$M" && exec setsid "${server[@]}") </dev/null >>"$MY_LOG" 2>&1 9>&- &
  fi

  local waited=0
  until my_answers && my_running; do
    if [ "$waited" -ge "$TIMEOUT" ]; then
      log_tail "$MY_LOG"
      fail "MariaDB in $MY_DATA does not answer on 127.0.0.1:$MY_PORT"
    fi
    sleep 1
    waited=$((waited + 1))
  done
  echo "db.sh: MariaDB on 127.0.0.1:$MY_PORT ($MY_DATA)"
}

my_stop()
{
  if my_running; then
    local pid waited=0
    pid="$(my_pid)"
    kill -TERM "$pid" 2>/dev/null || true
    while owns "$pid" mariadbd "$MY_DATA" && [ "$waited" -lt "$TIMEOUT" ]; do
      sleep 1
      waited=$((waited + 1))
    done
    owns "$pid" mariadbd "$MY_DATA" && kill -KILL "$pid" 2>/dev/null || true
    echo "db.sh: MariaDB stopped"
  fi
  my_clean_stale
}

# ---------- commands (one at a time per folder)

exec 9>"$D/.db.lock"
flock 9

case "$cmd" in
  start)
    pg_start
    my_start
    ;;
  start-pg) pg_start ;;
  stop)
    pg_stop
    my_stop
    ;;
  status)
    if pg_running; then echo "PostgreSQL: running ($PG_DATA)"; else echo "PostgreSQL: stopped"; fi
    if my_running; then echo "MariaDB: running ($MY_DATA)"; else echo "MariaDB: stopped"; fi
    ;;
  *) usage ;;
esac
