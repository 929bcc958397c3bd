-- A shift's final balance in the type the back office stores it in (the till never writes it: it stays 0).
alter table movimentoacumulado alter column saldofinal type double precision;
alter table movimentoacumulado alter column saldofinal set default 0;
