-- Operations a supervisor authorised: which window asked, who authorised, when and what.

create table if not exists operacaoadm (
  codoperacaoadm serial primary key,
  formulario varchar(100),
  codusuario integer,
  dataoperacao timestamp,
  tipooperacao varchar(200)
);
create index if not exists operacaoadm_dataoperacao on operacaoadm (dataoperacao);
