-- The NFC-e row's status, key, protocol and reason at the sizes the record writes.
alter table nfce
  alter column status type varchar(20) using left(status, 20),
  alter column chnfe type varchar(44) using left(chnfe, 44),
  alter column nprot type varchar(20) using left(nprot, 20),
  alter column xmotivo type varchar(255) using left(xmotivo, 255);
