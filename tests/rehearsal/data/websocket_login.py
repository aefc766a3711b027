"""Logs in as the moderator with a WebSocket client that is not ours, then with a wrong password."""
import asyncio
import json
import sys
import uuid

import websockets


async def login(port, store, password):
    rid = str(uuid.uuid4())
    url = (f"ws://127.0.0.1:{port}/moderator?t=1&v=v0.1.0&ip=&s={store}&w={password}"
           f"&d=python-client&f=false&r={rid}")
    async with websockets.connect(url) as ws:
        answer = json.loads(await asyncio.wait_for(ws.recv(), 10))
        print("login", answer["result"], answer["requestId"] == rid)
        while True:
            message = json.loads(await asyncio.wait_for(ws.recv(), 10))
            if message["messageType"] == 22001000:
                party = message["parties"][0]
                print("party", party["partyId"], "STARTED" if party["status"] == 2 else "other")
                break


async def refused(port, store):
    url = f"ws://127.0.0.1:{port}/moderator?t=1&v=v0.1.0&s={store}&w=wrong&d=python-client&r=x"
    async with websockets.connect(url) as ws:
        answer = json.loads(await asyncio.wait_for(ws.recv(), 10))
        try:
            await asyncio.wait_for(ws.recv(), 10)
        except websockets.ConnectionClosed as closed:
            print("refused", answer["result"], closed.code)


async def main():
    port, store, password = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    await login(port, store, password)
    await refused(port, store)


asyncio.run(main())
