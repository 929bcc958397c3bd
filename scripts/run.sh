#!/usr/bin/env bash
# Installs the packages, builds the release tree (build/release), brings up the demo shop and runs the
# till. Arguments go to the program.
#
# The demo shop's database runs in a private PostgreSQL cluster of this checkout (.run/db, created on the
# first run and kept; port BV_RUN_PG_PORT, 15433 by default), on 127.0.0.1 only, with trust logins, so
# arquivo.ini carries no password. The operator's password is made on the first run and kept in
# .run/demo-senha (mode 0600). The cluster stays up after the till ends: scripts/db.sh stop .run/db.
#
# BV_DEMO_FARMACIA=1 makes the demo shop a pharmacy: controlled medicines ask their prescription and
# batches at the finishing, and Ctrl+F sells Farmácia Popular medicines against a stand-in of the
# programme's service (started here, ending with the till; its refusals, and the authorisations
# it holds confirmed each time they change, go to .run/fp-diario.txt).
#
# BV_TOQUE=1 runs the demo till by touch (group and product tiles, the touch band) with finishing a sale
# as an order offered after payment; without it the till runs by keys. BV_DEMO_COMANDA=1 makes the demo
# till a self-service comanda payment point: it logs in by itself and shows the comanda screen, where
# comandas "1", "21" and "22" are read and paid by the TEF debit (Esc with the operator's password leaves).
#
# BV_CAIXA=<n> (1 to 99, 1 by default) runs till n ("00n", NFC-e series n) of the same demo shop, so that a
# second till runs beside the first on one machine and one demo database (another display, or another
# desktop session). Till 1 runs from build/release/src/app; till n from a station folder of its own,
# .run/caixa<n>, which holds a link to the same program and that till's arquivo.ini, tef.ini, pix.ini, error
# log and documents, and its own SEFAZ, PSP and TEF stand-ins (their logs there too; the demo SEFAZ's
# certificates are shared, so every till's documents verify against the same authority).
#
# Sourced (". scripts/run.sh"), it only defines its functions.

RUN_MARCA="; written by scripts/run.sh on every start (remove this line to keep your own settings)"

# escreve_arquivo_ini <file> <database> <port> <till code> [<CA file> <services table>]: writes arquivo.ini
# (CR LF line ends, as the program's other ini files) while the file is missing or is the one this script
# wrote (its first line); leaves any other file alone and says so. The CA file and the services table
# point the NFC-e at the demo's SEFAZ (an empty CA file: the system's authorities). BV_LOG_DESEMPENHO=1
# turns the performance log on.
escreve_arquivo_ini()
{
  local ini="$1" banco="$2" porta="$3" codcaixa="$4" ca="${5:-}" servicos="${6:-}" primeira="" desempenho="" sefaz=""
  [ -n "$ca" ] && sefaz="certificadosca=$ca"$'\r\n'
  [ -n "$servicos" ] && sefaz+="servicos=$servicos"$'\r\n'

  if [ -e "$ini" ]; then
    IFS= read -r primeira <"$ini" || true
    primeira="${primeira%$'\r'}"
  fi
  [ "${BV_LOG_DESEMPENHO:-0}" = 1 ] && desempenho=$'[parametros]\r\nlogdesempenho=1\r\n'
  if [ ! -e "$ini" ] || [ "$primeira" = "$RUN_MARCA" ]; then
    printf '%s\r\n[bd]\r\nhost=127.0.0.1\r\nnome=%s\r\n[dadosbanco]\r\nlogin=postgres\r\nporta=%s\r\n[nfce]\r\ncodcaixa=%s\r\n%s%s' \
      "$RUN_MARCA" "$banco" "$porta" "$codcaixa" "$sefaz" "$desempenho" >"$ini"
  else
    echo "run.sh: $ini is not the one run.sh writes; leaving it as it is" >&2
  fi
}

# escreve_servicos_sem_sefaz <file>: the services table of the demo without its SEFAZ: no web-service
# address at all, so the till never sends anything off this machine and says that no SEFAZ is configured.
# Only the pages the receipt prints for the demo shop's state (SP, homologation) stay: the QR code and the
# consultation address, which the till itself never calls.
escreve_servicos_sem_sefaz()
{
  printf '; written by scripts/run.sh: the demo without SEFAZ (no web-service address)\r\n[NFCe_SP_H]\r\nURL-QRCode=%s\r\nURL-ConsultaNFCe=%s\r\n' \
    "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode" "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta" >"$1"
}

# certificado_do_pfx <pfx> <password file>: the certificate a PKCS#12 file holds (PEM); nothing when the
# file or its password is missing or they do not open it.
certificado_do_pfx()
{
  [ -s "$1" ] && [ -s "$2" ] || return 0
  PFX_SENHA="$(cat "$2")" openssl pkcs12 -in "$1" -passin env:PFX_SENHA -nokeys -clcerts 2>/dev/null |
    openssl x509 2>/dev/null || true
}

# guarda_pfx <key> <certificate> <chain or ''> <pfx> <password file>: writes the PKCS#12 file with a new
# password (both mode 0600).
guarda_pfx()
{
  (
    umask 077
    head -c 12 /dev/urandom | base64 | tr '+/' 'xy' >"$5.new"
    PFX_SENHA="$(cat "$5.new")" openssl pkcs12 -export -inkey "$1" -in "$2" ${3:+-certfile "$3"} -out "$4.new" \
      -passout env:PFX_SENHA
    mv "$5.new" "$5"
    mv "$4.new" "$4"
  )
}

# pfx_demo <certificates folder> <pfx> <password file>: the shop's PKCS#12 copy of the demo SEFAZ's client
# certificate, made again only when it holds another certificate (the authority was made anew).
pfx_demo()
{
  local certs="$1"
  [ "$(certificado_do_pfx "$2" "$3")" = "$(openssl x509 -in "$certs/cliente.pem")" ] && return 0
  guarda_pfx "$certs/cliente.key" "$certs/cliente.pem" "$certs/ca.pem" "$2" "$3"
}

# pfx_sem_sefaz <pfx> <password file>: the self-signed certificate of the demo without SEFAZ (ten years),
# made once and again only when it is missing or expires within 30 days.
pfx_sem_sefaz()
{
  local cert
  cert="$(certificado_do_pfx "$1" "$2")"
  [ -n "$cert" ] && openssl x509 -noout -checkend $((30 * 86400)) <<<"$cert" >/dev/null && return 0
  local chave
  chave="$(mktemp -d)"
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -keyout "$chave/chave.pem" -out "$chave/cert.pem" \
    -subj "/C=BR/O=Loja Demo/CN=LOJA DEMO LTDA:11222333000181" 2>/dev/null &&
    guarda_pfx "$chave/chave.pem" "$chave/cert.pem" "" "$1" "$2"
  local r=$?
  rm -rf "$chave"
  return $r
}

# inicia_substituto <pid file> <log> <command...>: starts a stand-in in the background, its process id in
# <pid file> and its output appended to <log>. It runs under a shell of its own that waits for it,
# so that when it ends it is reaped there, never left a zombie of the till (which this script becomes).
inicia_substituto()
{
  local pidfile="$1" log="$2"
  shift 2
  mkdir -p "$(dirname "$pidfile")"
  rm -f "$pidfile"
  ( ( "$@" >>"$log" 2>&1 &
      echo $! >"$pidfile"
      wait ) & )
  for _ in $(seq 1 50); do
    [ -s "$pidfile" ] && return 0
    sleep 0.1
  done
}

# verifica_tela: fails with a hint when there is no display to show the till on (QT_QPA_PLATFORM set by
# hand counts as the caller's choice).
verifica_tela()
{
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the till would run unseen." >&2
    echo "run.sh: run it from a desktop session, or on a virtual screen: xvfb-run -a scripts/run.sh" >&2
    return 1
  fi
}

if [ "${BASH_SOURCE[0]}" != "$0" ]; then
  return 0
fi
set -euo pipefail

verifica_tela || exit 1
caixa="${BV_CAIXA:-1}"
if ! [[ "$caixa" =~ ^[1-9][0-9]?$ ]]; then
  echo "run.sh: BV_CAIXA is a till number from 1 to 99, not \"$caixa\"" >&2
  exit 1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-deps.sh
scripts/build.sh release TaliscopePDV taliscope-banco clisitef psp-demo sefaz-demo farmaciapopular-demo

programa="$root/build/release/src/app/TaliscopePDV"
tool="$root/build/release/src/maintenance/tool/taliscope-banco"
run_dir="$root/.run"
port="${BV_RUN_PG_PORT:-15433}"
banco=taliscope

mkdir -p "$run_dir"
# The station: the folder the program runs from (its settings, logs and documents beside it) and the folder
# of its stand-ins' state and logs.
if [ "$caixa" = 1 ]; then
  app_dir="$root/build/release/src/app"
  estacao_dir="$run_dir"
else
  estacao_dir="$run_dir/caixa$caixa"
  app_dir="$estacao_dir"
  mkdir -p "$app_dir"
  # The program is found beside its settings: a hard link to the built one (a copy across file systems).
  ln -f "$programa" "$app_dir/TaliscopePDV" 2>/dev/null || cp -f "$programa" "$app_dir/TaliscopePDV"
  ln -sfn "$root/build/release/src/app/Schemas" "$app_dir/Schemas"
fi
BV_TEST_PG_PORT="$port" BV_DB_PG_PORT_VAR=BV_RUN_PG_PORT scripts/db.sh start-pg "$run_dir/db"

senha_file="$run_dir/demo-senha"
if [ ! -s "$senha_file" ]; then
  (
    umask 077
    head -c 12 /dev/urandom | base64 | tr '+/' 'xy' >"$senha_file.new"
    mv "$senha_file.new" "$senha_file"
  )
fi
chmod 600 "$senha_file"

# The demo's SEFAZ: the fake SEFAZ of the tests on a loopback port, with its own test authority and the
# shop's certificate (CN "LOJA DEMO LTDA:11222333000181"), kept in .run/sefaz/certificados and made again
# only when missing or about to expire, so the documents of earlier starts still verify. It ends when the
# till does (it watches this process, which becomes the till). Its refusals go to .run/sefaz-diario.txt, its
# process id to .run/sefaz/pid: kill -USR1 takes it away (connections refused) and kill -USR2 brings it back
# (docs/GUIDE.md). The other stand-ins' ids are in their folders too (.run/psp/pid, .run/farmaciapopular/pid).
# BV_RUN_SEM_SEFAZ=1 runs the demo without it, issuing in forced contingency with a self-signed
# certificate of its own (.run/certificado-sem-sefaz.pfx).
sefaz_dir="$estacao_dir/sefaz"
demo_sefaz=0
if [ "${BV_RUN_SEM_SEFAZ:-0}" != 1 ]; then
  pfx="$run_dir/certificado-demo.pfx"
  pfx_senha="$run_dir/certificado-demo-senha"
  if [ "$caixa" != 1 ]; then
    mkdir -p "$run_dir/sefaz/certificados" "$sefaz_dir"
    ln -sfn "$run_dir/sefaz/certificados" "$sefaz_dir/certificados"
  fi
  rm -f "$sefaz_dir/estado"
  inicia_substituto "$sefaz_dir/pid" "$estacao_dir/sefaz-diario.txt" \
    "$root/build/release/tests/support/sefaz-demo" "$sefaz_dir" "$root/resources/Schemas/NFe" "$$"
  for _ in $(seq 1 300); do
    grep -qs '^pronto$' "$sefaz_dir/estado" && break
    sleep 0.1
  done
  if ! grep -qs '^pronto$' "$sefaz_dir/estado"; then
    echo "run.sh: the demo's SEFAZ did not start (see $estacao_dir/sefaz-diario.txt)" >&2
    exit 1
  fi
  demo_sefaz=1
  pfx_demo "$sefaz_dir/certificados" "$pfx" "$pfx_senha"
else
  pfx="$run_dir/certificado-sem-sefaz.pfx"
  pfx_senha="$run_dir/certificado-sem-sefaz-senha"
  pfx_sem_sefaz "$pfx" "$pfx_senha"
fi

# The client secret of the demo's PSP stand-in, made once.
pix_segredo="$run_dir/pix-segredo"
if [ ! -s "$pix_segredo" ]; then
  (
    umask 077
    head -c 12 /dev/urandom | base64 | tr '+/' 'xy' >"$pix_segredo"
  )
fi
export BV_DEMO_PIX_SEGREDO="$(cat "$pix_segredo")"

# The tool takes the passwords from the environment only; trust logins need none for the server.
# The Farmácia Popular stand-in (BV_DEMO_FARMACIA=1): its address and the station tool go to arquivo.ini.
fp_dir="$estacao_dir/farmaciapopular"
if [ "${BV_DEMO_FARMACIA:-0}" = 1 ]; then
  rm -f "$fp_dir/estado"
  mkdir -p "$fp_dir"
  inicia_substituto "$fp_dir/pid" "$estacao_dir/fp-diario.txt" \
    "$root/build/release/tests/support/farmaciapopular-demo" "$fp_dir" "$$"
  for _ in $(seq 1 300); do
    grep -qs '^pronto$' "$fp_dir/estado" && break
    sleep 0.1
  done
  if ! grep -qs '^pronto$' "$fp_dir/estado"; then
    echo "run.sh: the Farmácia Popular stand-in did not start (see $estacao_dir/fp-diario.txt)" >&2
    exit 1
  fi
fi

saida="$(BV_DB_SENHA='' BV_DEMO_FARMACIA="${BV_DEMO_FARMACIA:-0}" BV_DEMO_TEF=1 BV_DEMO_PIX=1 BV_DEMO_MESAS="${BV_DEMO_MESAS:-0}" BV_DEMO_ENTREGAS="${BV_DEMO_ENTREGAS:-0}" BV_DEMO_COMANDA="${BV_DEMO_COMANDA:-0}" BV_DEMO_KIOSK="${BV_DEMO_KIOSK:-0}" BV_DEMO_TOQUE="${BV_TOQUE:-0}" BV_DEMO_SEFAZ="$demo_sefaz" BV_DEMO_SENHA="$(cat "$senha_file")" BV_DEMO_PFX="$pfx" BV_DEMO_PFX_SENHA="$(cat "$pfx_senha")" \
  "$tool" --host 127.0.0.1 --porta "$port" --usuario postgres --banco "$banco" --demo --caixa "$caixa")" || {
  echo "run.sh: the demo database could not be set up" >&2
  exit 1
}
codcaixa="$(sed -n 's/^codcaixa=//p' <<<"$saida")"
usuario="$(sed -n 's/^usuario=//p' <<<"$saida")"
if [ -z "$codcaixa" ] || [ -z "$usuario" ]; then
  echo "run.sh: unexpected answer of taliscope-banco: $saida" >&2
  exit 1
fi

if [ "$demo_sefaz" = 1 ]; then
  escreve_arquivo_ini "$app_dir/arquivo.ini" "$banco" "$port" "$codcaixa" "$sefaz_dir/certificados/ca.pem" \
    "$sefaz_dir/servicos.ini"
else
  escreve_servicos_sem_sefaz "$run_dir/servicos-sem-sefaz.ini"
  escreve_arquivo_ini "$app_dir/arquivo.ini" "$banco" "$port" "$codcaixa" "" "$run_dir/servicos-sem-sefaz.ini"
fi
if [ "${BV_DEMO_FARMACIA:-0}" = 1 ] && IFS= read -r primeira <"$app_dir/arquivo.ini" &&
  [ "${primeira%$'\r'}" = "$RUN_MARCA" ]; then
  printf '[farmaciapopular]\r\nhomologacao=%s\r\nnamespace=%s\r\nca=%s\r\ndnaestacao=%s\r\n' \
    "$(sed -n 's/^url=//p' "$fp_dir/estado")" "$(sed -n 's/^namespace=//p' "$fp_dir/estado")" \
    "$fp_dir/certificados/ca.pem" "$fp_dir/gbasmsb" >>"$app_dir/arquivo.ini"
fi
# The backup at exit runs where the PostgreSQL tools stand in a folder POSTGRESQL beside the program.
mkdir -p "$app_dir/POSTGRESQL"
ln -sf /usr/lib/postgresql/15/bin/pg_dump "$app_dir/POSTGRESQL/pg_dump"

# TEF card payments: the demo's TEF client is the stand-in library of the tests, which plays
# resources/tef/roteiro-demo.txt and writes its calls to .run/tef-diario.txt.
# tef.ini is rewritten while it holds the line GeradoPor=scripts/run.sh; remove that line to keep your own.
if [ ! -f "$app_dir/tef.ini" ] || grep -q '^GeradoPor=scripts/run.sh' "$app_dir/tef.ini"; then
  printf '[tef]\r\nGeradoPor=scripts/run.sh\r\nPastaBiblioteca=%s\r\n' "$root/build/release/tests/tef/clisitef" \
    >"$app_dir/tef.ini"
fi
export BV_CLISITEF_ROTEIRO="$root/resources/tef/roteiro-demo.txt"
export BV_CLISITEF_DIARIO="$estacao_dir/tef-diario.txt"

# Dynamic PIX: the PSP stand-in on loopback (the fake PSP of the tests) writes pix.ini beside the program,
# pays each charge ten seconds after the till first queries it, logs to .run/psp-demo.log and ends with
# the till (it watches this process, which becomes the till).
rm -f "$app_dir/pix.ini"
mkdir -p "$estacao_dir/psp"
: >"$estacao_dir/psp-demo.log"
inicia_substituto "$estacao_dir/psp/pid" "$estacao_dir/psp-demo.log" \
  "$root/build/release/tests/pix/pspdemo/psp-demo" "$estacao_dir/psp" "$app_dir/pix.ini" "$$"
for _ in $(seq 1 300); do
  grep -q '^Url=' "$app_dir/pix.ini" 2>/dev/null && break
  sleep 0.1
done
grep -q '^Url=' "$app_dir/pix.ini" 2>/dev/null || echo "run.sh: the PSP stand-in did not start (see $estacao_dir/psp-demo.log)" >&2
unset BV_DEMO_PIX_SEGREDO

echo "run.sh: demo shop in database \"$banco\" on 127.0.0.1:$port, till $(printf '%03d' "$caixa") (from $app_dir)"
echo "run.sh: log in as user \"$usuario\" with password \"$(cat "$senha_file")\" (kept in .run/demo-senha)"
echo "run.sh: the error log is $app_dir/TaliscopePDV.log; stop the demo database with: scripts/db.sh stop .run/db"

exec "$app_dir/TaliscopePDV" "$@"
